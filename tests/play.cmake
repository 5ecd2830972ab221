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
