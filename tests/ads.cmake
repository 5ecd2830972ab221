# Whole runs of the desktop binary with the simulated ad network; the cards close
# themselves headless.
set(ADS_RUN ${CMAKE_CURRENT_SOURCE_DIR}/ads/ads_run.cmake)
set(ADS_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/ads/fixtures)

# x2 on the win popup: the rewarded video, its reward and its revenue.
add_test(NAME ads.autoplay_rewarded_x2
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/ads_rewarded
          "-DARGS=--headless --level 3 --autoplay --rewarded" -DCHECK=rewarded -P ${ADS_RUN})

# No first-time countdown and no gap: Next shows interstitials between the levels.
add_test(NAME ads.autoplay_interstitials_between_levels
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/ads_inter
          "-DARGS=--headless --level 3 --autoplay --count 3 --services ${ADS_FIXTURES}/services_no_countdown.json --remote-config ${ADS_FIXTURES}/remote_no_gap.json"
          -DCHECK=interstitial -P ${ADS_RUN})

add_test(NAME ads.rewarded_without_autoplay_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --rewarded" -DEXPECT_RC=2
          "-DEXPECT_STDERR=--rewarded needs --autoplay" -P ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
