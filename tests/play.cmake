# The autoplay tool plays shipped levels headless through the pointer and wins them.
set(AUTOPLAY_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/play/autoplay_check.cmake)

foreach(level 1 2 3)
  add_test(NAME play.autoplay_wins_level_${level}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
            "-DARGS=--headless --level ${level} --autoplay --data-dir ${CMAKE_CURRENT_BINARY_DIR}/playdata_${level}"
            -DEXPECT_RC=0 "-DEXPECT_LAST=autoplay: won level ${level} taps=" -P ${AUTOPLAY_CHECK})
endforeach()

# A fixed seed plays the same game twice.
add_test(NAME play.autoplay_with_a_seed_repeats
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 2 --autoplay --seed 5 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/playdata_seed"
          -DEXPECT_RC=0 "-DEXPECT_LAST=autoplay: won level 2 taps=" -DTWICE=ON -P ${AUTOPLAY_CHECK})

# Levels in a row through the win popup's Next, each run in its own data folder. The
# simple rule loses level 8 by itself, so the runs go around it.
set(ROW_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/endpopups/count_check.cmake)
foreach(row "1;7" "9;4")
  list(GET row 0 first)
  list(GET row 1 count)
  math(EXPR last "${first} + ${count} - 1")
  set(lines "")
  foreach(n RANGE ${first} ${last})
    list(APPEND lines "autoplay: won level ${n} taps=")
  endforeach()
  foreach(seed 1 2 3)
    add_test(NAME play.autoplay_levels_${first}_to_${last}_seed_${seed}
      COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
              "-DARGS=--headless --level ${first} --autoplay --count ${count} --seed ${seed} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/rowdata_${first}_${seed}"
              -DEXPECT_RC=0 "-DEXPECT_LINES=${lines}" -P ${ROW_CHECK})
  endforeach()
endforeach()

# Without --data-dir an autoplay run keeps out of the player's own save: it plays in a
# temporary folder of its own and takes it away at the end.
add_test(NAME play.autoplay_without_a_data_dir_leaves_the_players_save_alone
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --level 1 --autoplay"
          -DHOME_DIR=${CMAKE_CURRENT_BINARY_DIR}/scratch_home -DTMP_DIR=${CMAKE_CURRENT_BINARY_DIR}/scratch_tmp
          -P ${CMAKE_CURRENT_SOURCE_DIR}/play/scratch_check.cmake)

# The options that only make sense for autoplay, and numbers past what a level can be.
foreach(row "solve_without_autoplay|--headless --solve|--solve needs --autoplay"
            "level_too_large|--headless --level 99999999999|--level: 99999999999 is too large"
            "count_too_large|--headless --autoplay --count 99999999999|--count: 99999999999 is too large")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 args)
  list(GET row 2 says)
  add_test(NAME play.usage_${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=${args}" -DEXPECT_RC=2 "-DEXPECT_STDERR=${says}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
endforeach()
