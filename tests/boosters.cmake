# The level-1 tutorial and the booster bar as the window shows them.
add_test(NAME boosters.tutorial_screenshot_on_level_1
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 1 --frames 420 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/tutdata --screenshot ${CMAKE_CURRENT_BINARY_DIR}/tutorial_level_1.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/tutorial_level_1.png -DWIDTH=540 -DHEIGHT=960
          -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

# Level 12 has every booster unlocked, one of each in a fresh record.
add_test(NAME boosters.bar_screenshot_on_level_12
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 12 --frames 300 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/bardata --screenshot ${CMAKE_CURRENT_BINARY_DIR}/booster_bar_level_12.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/booster_bar_level_12.png -DWIDTH=540 -DHEIGHT=960
          -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

# An autoplayed level 1 finishes the tutorial: its milestone reaches both clients.
add_test(NAME boosters.autoplay_tutorial_sends_its_milestone
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tutorial_autoplay
          "-DARGS=--headless --level 1 --autoplay" -DCHECK=tutorial -P ${CMAKE_CURRENT_SOURCE_DIR}/analytics/jsonl_check.cmake)
