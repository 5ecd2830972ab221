# Runs an autoplay without --data-dir, with HOME and XDG_DATA_HOME on an empty folder
# standing for the player's own and TMPDIR on another, and checks that the run won,
# wrote nothing into the player's folder and left no temporary folder behind:
#   cmake -DBIN=... -DARGS="..." -DHOME_DIR=dir -DTMP_DIR=dir -P scratch_check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../check_common.cmake)
check_args()
file(REMOVE_RECURSE "${HOME_DIR}" "${TMP_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}" "${TMP_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME_DIR} XDG_DATA_HOME=${HOME_DIR}/data TMPDIR=${TMP_DIR} "${BIN}" ${args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}, expected 0\nstdout:\n${out}\nstderr:\n${err}")
endif()
string(FIND "${err}" "autoplay: playing in the temporary folder ${TMP_DIR}/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "stderr does not name the temporary folder:\n${err}")
endif()
file(GLOB_RECURSE written "${HOME_DIR}/*")
if(written)
  message(FATAL_ERROR "the run wrote into the player's folder: ${written}")
endif()
file(GLOB left "${TMP_DIR}/*")
if(left)
  message(FATAL_ERROR "the temporary folder was left behind: ${left}")
endif()
