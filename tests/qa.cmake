# Whole-program checks of the testers' tools.
set(QA_APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
set(QA_CONSOLE_ARGS "--headless --scene SdkTest --frames 900 --gui-dump --press SdkTest/Tabs/BtnTools")

add_test(NAME qa.analytics_console_draws_its_buttons
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console1 --press SdkTest/Tools/BtnOnScreenDebugLog --press SdkTest/Tools/BtnLogStartLevel1000"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=gui button: Fire a test log" -P ${QA_APP_CHECK})
add_test(NAME qa.analytics_console_shows_the_posted_event
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console2 --press SdkTest/Tools/BtnOnScreenDebugLog --press SdkTest/Tools/BtnLogStartLevel1000"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=gui text: LogEvent: level_start" -P ${QA_APP_CHECK})
add_test(NAME qa.logger_console_shows_kernel_loaded
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console3 --press SdkTest/Tools/BtnOnScreenUiDebugLog"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=Kernel loaded!" -P ${QA_APP_CHECK})
add_test(NAME qa.press_not_found_ends_with_1
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --scene SdkTest --frames 60 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_press --press SdkTest/Tools/NoSuchButton"
          -DEXPECT_RC=1 "-DEXPECT_STDOUT=press: SdkTest/Tools/NoSuchButton not found" -P ${QA_APP_CHECK})
add_test(NAME qa.gui_dump_needs_headless
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--gui-dump --frames 1" -DEXPECT_RC=2
          -DEXPECT_STDERR=--gui-dump -P ${QA_APP_CHECK})

# The inspector against files served on 127.0.0.1, and with the server gone.
add_test(NAME qa.inspector_against_a_served_list
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/support/sdk_check_run.sh $<TARGET_FILE:curbside-serve> $<TARGET_FILE:curbside>
          ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sdk_lookup ${CMAKE_CURRENT_BINARY_DIR}/qa_inspector)
