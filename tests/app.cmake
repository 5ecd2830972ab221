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
          -DEXPECT_RC=0 -DPNG=${CMAKE_CURRENT_BINARY_DIR}/app_screenshot.png -DWIDTH=540 -DHEIGHT=960
          -P ${APP_CHECK})

# The kit's kernel starts under the first scene and reports itself loaded.
add_test(NAME app.kernel_loads_headless
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
          "-DARGS=--headless --frames 200 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/appdata_kernel"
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
