# Runs the desktop binary's autoplay and checks the exit code and its last line:
#   cmake -DBIN=... -DARGS="..." -DEXPECT_RC=N -DEXPECT_LAST=prefix [-DTWICE=ON] -P autoplay_check.cmake
# With TWICE the run is repeated and both last lines must be the same (a fixed seed).
include(${CMAKE_CURRENT_LIST_DIR}/../check_common.cmake)
check_args()

function(run_once out_var)
  check_run()
  string(STRIP "${out}" out)
  string(REGEX REPLACE "^.*\n" "" last "${out}")
  string(FIND "${last}" "${EXPECT_LAST}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "last line '${last}' does not start with '${EXPECT_LAST}'")
  endif()
  set(${out_var} "${last}" PARENT_SCOPE)
endfunction()

run_once(first)
if(TWICE)
  run_once(second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the same seed played differently:\n${first}\n${second}")
  endif()
endif()
