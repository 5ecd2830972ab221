# The kit's overlay in the desktop binary: the no-internet panel, force update and
# the backend host option.
set(COUNT_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/web/count_check.cmake)
set(PERIPHERY_DIR ${CMAKE_CURRENT_BINARY_DIR}/periphery)
file(MAKE_DIRECTORY ${PERIPHERY_DIR})
file(WRITE ${PERIPHERY_DIR}/update0.json
     [=[{"values":{"force_update":{"set":true,"interval":0,"version":"99.0","canClose":true}}}]=])
file(WRITE ${PERIPHERY_DIR}/update1.json
     [=[{"values":{"force_update":{"set":true,"interval":1,"version":"99.0","canClose":true}}}]=])
file(WRITE ${PERIPHERY_DIR}/badupdate.json [=[{"values":{"force_update":"not json"}}]=])

add_test(NAME periphery.offline_shows_the_panel
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --offline --frames 300 --data-dir ${PERIPHERY_DIR}/data_offline --screenshot ${PERIPHERY_DIR}/offline.png"
          "-DTEXT=NoInternetPanel: no internet connection" -DCOUNT=1 -DPNG=${PERIPHERY_DIR}/offline.png -DFRESH=${PERIPHERY_DIR}/data_offline -P ${COUNT_CHECK})
add_test(NAME periphery.offline_continue_brings_the_panel_back
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --offline --frames 2200 --press SdkOverlay/NoInternetPanel/BtnContinue --data-dir ${PERIPHERY_DIR}/data_offline2"
          "-DTEXT=NoInternetPanel: no internet connection" -DCOUNT=2 -DFRESH=${PERIPHERY_DIR}/data_offline2 -P ${COUNT_CHECK})
add_test(NAME periphery.force_update_keeps_the_popup_with_interval_0
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --remote-config ${PERIPHERY_DIR}/update0.json --frames 300 --press SdkOverlay/ForceUpdate/BtnUpdate --data-dir ${PERIPHERY_DIR}/data_update0 --screenshot ${PERIPHERY_DIR}/update0.png"
          "-DTEXT=OpenURL: https://play.google.com/store/apps/details" -DCOUNT=1 -DABSENT=?id=
          -DPNG=${PERIPHERY_DIR}/update0.png -DFRESH=${PERIPHERY_DIR}/data_update0 -P ${COUNT_CHECK})
add_test(NAME periphery.force_update_with_interval_1_hides_on_update
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --remote-config ${PERIPHERY_DIR}/update1.json --frames 300 --press SdkOverlay/ForceUpdate/BtnUpdate --data-dir ${PERIPHERY_DIR}/data_update1 --screenshot ${PERIPHERY_DIR}/update1.png"
          "-DTEXT=OpenURL: https://play.google.com/store/apps/details" -DCOUNT=1 -DFRESH=${PERIPHERY_DIR}/data_update1 -P ${COUNT_CHECK})
add_test(NAME periphery.force_update_not_json_is_one_line
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --remote-config ${PERIPHERY_DIR}/badupdate.json --frames 300 --data-dir ${PERIPHERY_DIR}/data_badupdate"
          "-DTEXT=ForceUpdate: force_update is not a force-update record" -DCOUNT=1 -DABSENT=OpenURL -DFRESH=${PERIPHERY_DIR}/data_badupdate -P ${COUNT_CHECK})
set(PERIPHERY_APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)
add_test(NAME periphery.force_update_not_json_still_loads_the_kernel
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --remote-config ${PERIPHERY_DIR}/badupdate.json --frames 300 --data-dir ${PERIPHERY_DIR}/data_badupdate2"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=Kernel loaded!" -P ${PERIPHERY_APP_CHECK})
add_test(NAME periphery.backend_host_must_be_https_or_loopback_http
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames 1 --backend-host ftp://example.com/"
          -DEXPECT_RC=2 -DEXPECT_STDERR=--backend-host: -P ${PERIPHERY_APP_CHECK})
