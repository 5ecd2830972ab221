# Whole-program checks of the kit's outside services on their local stand-ins: each
# scenario runs the desktop binary headless on a fresh data folder (twice where a
# second launch matters) and reads its console and D/analytics.jsonl.
set(SERVICES_RUN ${CMAKE_CURRENT_SOURCE_DIR}/services/app_run.cmake)
foreach(scenario start remote_failure dependency_unavailable conversion facebook_failure)
  add_test(NAME app.services_${scenario}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DSCENARIO=${scenario}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/services_${scenario} -P ${SERVICES_RUN})
endforeach()
