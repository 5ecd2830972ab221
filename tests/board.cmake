# The desktop game opens the board of the level on its command line.
set(BOARD_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

add_test(NAME board.level_with_garages_runs_headless
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 90 --level 12 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/boarddata_garages"
          -DEXPECT_RC=0 -P ${BOARD_CHECK})

# Past the last file the level maps into the looping range, with one error line.
add_test(NAME board.level_past_the_files_plays_a_looping_image
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 400 --level 500 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/boarddata_looping"
          -DEXPECT_RC=0 "-DEXPECT_STDERR=Not have Level: " -P ${BOARD_CHECK})

add_test(NAME board.level_below_one_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--level 0" -DEXPECT_RC=2 -DEXPECT_STDERR=usage:
          -P ${BOARD_CHECK})
