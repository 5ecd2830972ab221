# The coin counter in the window, and the store test file's bad input.
add_test(NAME shop.counter_screenshot_on_level_2
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 2 --frames 60 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/counterdata --screenshot ${CMAKE_CURRENT_BINARY_DIR}/counter_level_2.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/counter_level_2.png -DWIDTH=540 -DHEIGHT=960
          -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/bad_store.json "{\"connected\": tru")
add_test(NAME shop.bad_store_file_is_logged_and_the_game_runs
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --store ${CMAKE_CURRENT_BINARY_DIR}/bad_store.json --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/storedata"
          -DEXPECT_RC=0 "-DEXPECT_STDERR=the store stays unconnected" -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
