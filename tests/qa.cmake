# Whole-program checks of the testers' tools.
set(QA_APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

# qa_run(NAME RC ARGS [STDOUT]): the game with ARGS ends with RC, printing STDOUT when
# given. Further arguments go to the check script as they are (-DPNG=..., -DFRESH=...).
function(qa_run name rc args)
  set(extra ${ARGN})
  set(expect)
  if(extra)
    list(POP_FRONT extra said)
    set(expect "-DEXPECT_STDOUT=${said}")
  endif()
  add_test(NAME qa.${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=${args}" -DEXPECT_RC=${rc} ${expect} ${extra}
            -P ${QA_APP_CHECK})
endfunction()

set(QA_CONSOLE_ARGS "--headless --scene SdkTest --frames 900 --gui-dump --press SdkTest/Tabs/BtnTools")
set(QA_ANALYTICS "--press SdkTest/Tools/BtnOnScreenDebugLog --press SdkTest/Tools/BtnLogStartLevel1000")
qa_run(analytics_console_draws_its_buttons 0
       "${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console1 ${QA_ANALYTICS}"
       "gui button: Fire a test log")
qa_run(analytics_console_shows_the_posted_event 0
       "${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console2 ${QA_ANALYTICS}"
       "gui text: LogEvent: level_start")
qa_run(logger_console_shows_kernel_loaded 0
       "${QA_CONSOLE_ARGS} --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_console3 --press SdkTest/Tools/BtnOnScreenUiDebugLog"
       "Kernel loaded!")
qa_run(press_not_found_ends_with_1 1
       "--headless --scene SdkTest --frames 60 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/qa_press --press SdkTest/Tools/NoSuchButton"
       "press: SdkTest/Tools/NoSuchButton not found")
add_test(NAME qa.gui_dump_needs_headless
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--gui-dump --frames 1" -DEXPECT_RC=2
          -DEXPECT_STDERR=--gui-dump -P ${QA_APP_CHECK})

# The cheat panel as a tester opens it during a level: settings, its cheat button six
# times, the code, Confirm, then Win and Close. Each run starts on a fresh save.
set(QA_CHEAT_DIR ${CMAKE_CURRENT_BINARY_DIR}/qa_cheat)
set(QA_SIX_PRESSES "")
foreach(i RANGE 1 6)
  string(APPEND QA_SIX_PRESSES " --press PopupSetting/Panel/BtnCheat")
endforeach()
function(qa_cheat_run name code rc tail said)
  set(dir ${QA_CHEAT_DIR}/${name})
  qa_run(cheat_${name} ${rc}
         "--headless --data-dir ${dir} --frames 900 --level 2 --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cheat/remote.json --press UIIngame/BtnSetting${QA_SIX_PRESSES} --type CheatManager/PanelPassword/PasswordInput=${code} --press CheatManager/PanelPassword/BtnConfirm --press CheatManager/CheatPanel/Commands/BtnWin --press CheatManager/CheatPanel/BtnClose ${tail}"
         "${said}" -DFRESH=${dir} ${ARGN})
endfunction()
qa_cheat_run(win_with_the_code pilku@470 0 "--screenshot ${QA_CHEAT_DIR}/win.png" "Win level 2"
             -DPNG=${QA_CHEAT_DIR}/win.png -DWIDTH=540 -DHEIGHT=960)
# The win popup is the one on top, over the level: its Next button takes the press.
qa_cheat_run(win_popup_on_top pilku@470 0 "--press PopupWin/Panel/BtnNext" "level_start 3")
qa_cheat_run(wrong_code_opens_nothing pilku@471 1 "" "press: CheatManager/CheatPanel/Commands/BtnWin not found")

# The SDK check against files served on 127.0.0.1, and with the server gone.
add_test(NAME qa.sdk_check_against_a_served_list
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/support/sdk_check_run.sh $<TARGET_FILE:curbside-serve> $<TARGET_FILE:curbside>
          ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sdk_lookup ${CMAKE_CURRENT_BINARY_DIR}/qa_sdk_check)
