# What the check scripts share; include it from a script run with cmake -P.

# ARGS as a list in `args`. Whole-program runs never reach outside: the time server is a
# closed loopback port.
macro(check_args)
  separate_arguments(args UNIX_COMMAND "${ARGS}")
  if(NOT ARGS MATCHES "--time-url" AND BIN MATCHES "curbside$")
    list(APPEND args --time-url http://127.0.0.1:9/)
  endif()
endmacro()

# One run of BIN with `args`, its streams in `out` and `err`; stops unless the exit code
# is EXPECT_RC.
macro(check_run)
  execute_process(COMMAND "${BIN}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${rc}" STREQUAL "${EXPECT_RC}")
    message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT_RC}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endmacro()

# Stops unless every text after the stream (out or err) appears in that stream of the run.
function(expect_in stream)
  foreach(text IN LISTS ARGN)
    string(FIND "${${stream}}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "std${stream} lacks '${text}'\nstdout:\n${out}\nstderr:\n${err}")
    endif()
  endforeach()
endfunction()

# Stops when any text after the stream (out or err) appears in that stream of the run.
function(expect_not_in stream)
  foreach(text IN LISTS ARGN)
    string(FIND "${${stream}}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "std${stream} has '${text}'\nstdout:\n${out}\nstderr:\n${err}")
    endif()
  endforeach()
endfunction()

# The number of lines of `file` (the analytics file) that hold every fragment after
# `out`; 0 when there is no such file.
function(count_lines out)
  set(n 0)
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      set(all TRUE)
      foreach(fragment IN LISTS ARGN)
        string(FIND "${line}" "${fragment}" at)
        if(at EQUAL -1)
          set(all FALSE)
        endif()
      endforeach()
      if(all)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()
