# The level-1 tutorial and the booster bar as the window shows them.
add_test(NAME boosters.tutorial_screenshot_on_level_1
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 1 --frames 420 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/tutdata --screenshot ${CMAKE_CURRENT_BINARY_DIR}/tutorial_level_1.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/tutorial_level_1.png -DWIDTH=540 -DHEIGHT=960
          -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
