# Whole-program checks of the bottom banner: a headless level 2 run whose last frame
# shows the banner with its strip above it, and its analytics.
set(BANNER_RUN ${CMAKE_CURRENT_SOURCE_DIR}/ads/banner_run.cmake)
foreach(scenario shown state_events)
  add_test(NAME app.banner_${scenario}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DROWS=$<TARGET_FILE:curbside-pngrows>
            -DSCENARIO=${scenario} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/banner_${scenario} -P ${BANNER_RUN})
endforeach()
