# Whole-program checks of the desktop binary.
set(APP_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/render/app_check.cmake)

add_test(NAME app.headless_frames_exit_cleanly
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_frames" -DEXPECT_RC=0 -P ${APP_CHECK})

add_test(NAME app.unknown_option_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--bogus" -DEXPECT_RC=2
          -DEXPECT_STDERR=usage: -P ${APP_CHECK})

add_test(NAME app.bad_frame_count_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--headless --frames -4" -DEXPECT_RC=2 -P ${APP_CHECK})

add_test(NAME app.help_exits_zero
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--help" -DEXPECT_RC=0 -P ${APP_CHECK})

add_test(NAME app.headless_screenshot_is_portrait_png
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_screenshot --frames 5 --screenshot ${CMAKE_CURRENT_BINARY_DIR}/app_screenshot.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/app_screenshot.png -DWIDTH=540 -DHEIGHT=960 -DMAX_BYTES=204800
          -P ${APP_CHECK})

# An autoplay that wins long before --frames still leaves its last frame, compressed.
add_test(NAME app.screenshot_after_an_early_end
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --level 1 --autoplay --seed 1 --frames 100000 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_shot --screenshot ${CMAKE_CURRENT_BINARY_DIR}/app_early_end.png"
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/app_early_end.png -DWIDTH=540 -DHEIGHT=960 -DMAX_BYTES=204800
          -P ${APP_CHECK})

# Without its data the game refuses to start with one line, rather than a blank board.
add_test(NAME app.missing_assets_refuse_to_start
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 1 --assets ${CMAKE_CURRENT_SOURCE_DIR}/render --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_noassets"
          -DEXPECT_RC=2 "-DEXPECT_STDERR=render lacks Levels/1, SO/CarSO, Board/Board" -P ${APP_CHECK})

# No display: say so and point at --headless instead of running invisibly.
add_test(NAME app.no_display_is_refused
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR --unset=SDL_VIDEODRIVER
          ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--frames 1 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_nodisplay"
          -DEXPECT_RC=2 -DEXPECT_STDERR=--headless -P ${APP_CHECK})

add_test(NAME app.help_names_the_default_data_folder
  COMMAND ${CMAKE_COMMAND} -E env HOME=/tmp/curbside-help-home --unset=XDG_DATA_HOME
          ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--help" -DEXPECT_RC=0
          -DEXPECT_STDOUT=/tmp/curbside-help-home/.local/share/curbside -P ${APP_CHECK})

# The kit's kernel starts under the first scene and reports itself loaded.
add_test(NAME app.kernel_loads_headless
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 400 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_kernel"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=Kernel loaded!" -P ${APP_CHECK})

# A data folder another process holds (flock(1) stands for a running game) is refused.
set(HELD_DIR ${CMAKE_CURRENT_BINARY_DIR}/appdata_held)
file(MAKE_DIRECTORY ${HELD_DIR})
find_program(FLOCK_PROGRAM flock)
if(FLOCK_PROGRAM)
  add_test(NAME app.data_folder_in_use_is_refused
    COMMAND ${CMAKE_COMMAND} -DBIN=${FLOCK_PROGRAM}
            "-DARGS=--nonblock -o ${HELD_DIR} $<TARGET_FILE:curbside> --headless --frames 5 --data-dir ${HELD_DIR}"
            -DEXPECT_RC=2 "-DEXPECT_STDERR=is in use by another curbside process" -P ${APP_CHECK})
endif()
