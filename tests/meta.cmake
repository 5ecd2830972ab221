# The --press test tool: a press that never finds its widget ends the run with exit 1.
set(META_APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
add_test(NAME meta.press_of_a_missing_widget_fails
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 2 --frames 30 --press Nowhere/Button --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_press_missing"
          -DEXPECT_RC=1 "-DEXPECT_STDOUT=press: Nowhere/Button not found" -P ${META_APP_CHECK})
add_test(NAME meta.press_without_a_path_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames 1 --press"
          -DEXPECT_RC=2 -DEXPECT_STDERR=--press -P ${META_APP_CHECK})
