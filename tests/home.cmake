# Whole-program checks of the loading and home screens (no --level: the game opens on Home).
# The level-pack tests serve packs from a local cpp-httplib server (see web.cmake).
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib openssl)
endif()
target_link_libraries(test_home PRIVATE PkgConfig::CPP_HTTPLIB)

set(HOME_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

# Through the splash, Home and the starter offer (closed by its button), Play, three levels.
add_test(NAME home.autoplay_from_home_plays_levels
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --autoplay --count 3 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/homedata_autoplay"
          -DEXPECT_RC=0
          -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/homedata_autoplay
          "-DEXPECT_LINES=autoplay: won level 1 taps=;autoplay: won level 2 taps=;autoplay: won level 3 taps="
          -P ${CMAKE_CURRENT_SOURCE_DIR}/endpopups/count_check.cmake)

add_test(NAME home.splash_screenshot
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 5 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/homedata_splash --screenshot ${CMAKE_CURRENT_BINARY_DIR}/home_loading.png"
          -DEXPECT_RC=0 -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/homedata_splash -DPNG=${CMAKE_CURRENT_BINARY_DIR}/home_loading.png -DWIDTH=540 -DHEIGHT=960 -P ${HOME_CHECK})

add_test(NAME home.home_screenshot_after_closing_the_starter_offer
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 400 --press PopupStarter/Panel/BtnClose --data-dir ${CMAKE_CURRENT_BINARY_DIR}/homedata_home --screenshot ${CMAKE_CURRENT_BINARY_DIR}/home_home.png"
          -DEXPECT_RC=0 -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/homedata_home -DPNG=${CMAKE_CURRENT_BINARY_DIR}/home_home.png
          -DWIDTH=540 -DHEIGHT=960 -P ${HOME_CHECK})

# Rate at home opens the store's page of the application (a headless run records it).
add_test(NAME home.rate_opens_the_store_page
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 600 --press PopupStarter/Panel/BtnClose --press UIHome/BtnSetting --press PopupSetting/Panel/BtnRate --data-dir ${CMAKE_CURRENT_BINARY_DIR}/homedata_rate"
          -DEXPECT_RC=0 -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/homedata_rate "-DEXPECT_STDOUT=OpenURL: https://play.google.com/store/apps/details" -P ${HOME_CHECK})
