# Analytics of whole runs of the desktop binary, read back from the JSON lines it writes.
set(JSONL_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/analytics/jsonl_check.cmake)

# The first level's start waits in the queue and lands about 6 s in; the quit hook ends the file.
add_test(NAME analytics.level_start_lands_after_the_replay
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/analytics_start
          "-DARGS=--headless --level 1 --frames 600" -DCHECK=level_start -P ${JSONL_CHECK})

# A won level reports its end, the level up, the milestone, the coins and the win popup.
add_test(NAME analytics.autoplay_win_reports_the_level_end
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/analytics_win
          "-DARGS=--headless --level 2 --autoplay" -DCHECK=autoplay_win -P ${JSONL_CHECK})
