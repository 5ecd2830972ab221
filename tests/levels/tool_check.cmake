# Runs a command-line tool and checks its exit code and what it printed. Used by tests/levels.cmake:
#   cmake -DBIN=... -DARGS="..." -DEXPECT_RC=N [-DEXPECT_STDOUT="a|b|c"] [-DREJECT_STDOUT="x|y"]
#         [-DEXPECT_STDERR="a|b"] -P tool_check.cmake
# Each of EXPECT_STDOUT's (and EXPECT_STDERR's) '|'-separated texts must appear; none of
# REJECT_STDOUT's may.
include(${CMAKE_CURRENT_LIST_DIR}/../check_common.cmake)
check_args()
check_run()
string(REPLACE "|" ";" expected "${EXPECT_STDOUT}")
expect_in(out ${expected})
string(REPLACE "|" ";" expected_err "${EXPECT_STDERR}")
expect_in(err ${expected_err})
string(REPLACE "|" ";" rejected "${REJECT_STDOUT}")
expect_not_in(out ${rejected})
