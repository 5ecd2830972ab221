# Runs the desktop binary's autoplay and checks the exit code and its last line:
#   cmake -DBIN=... -DARGS="..." -DEXPECT_RC=N -DEXPECT_LAST=prefix [-DTWICE=ON] -P autoplay_check.cmake
# With TWICE the run is repeated and both last lines must be the same (a fixed seed).
separate_arguments(args UNIX_COMMAND "${ARGS}")
# Whole-program runs never reach outside: the time server is a closed loopback port.
if(NOT ARGS MATCHES "--time-url" AND BIN MATCHES "curbside$")
  list(APPEND args --time-url http://127.0.0.1:9/)
endif()

function(run_once out_var)
  execute_process(COMMAND "${BIN}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${rc}" STREQUAL "${EXPECT_RC}")
    message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT_RC}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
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
