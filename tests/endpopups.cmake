# The autoplay tool plays levels in a row through the win popup's Next button.
set(COUNT_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/endpopups/count_check.cmake)

add_test(NAME endpopups.autoplay_count_plays_levels_in_a_row
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 1 --autoplay --count 3 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/countdata"
          -DEXPECT_RC=0
          "-DEXPECT_LINES=autoplay: won level 1 taps=;autoplay: won level 2 taps=;autoplay: won level 3 taps="
          -P ${COUNT_CHECK})

add_test(NAME endpopups.count_without_autoplay_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --count 2" -DEXPECT_RC=2
          "-DEXPECT_STDERR=--count needs --autoplay" -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
