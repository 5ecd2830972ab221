# Whole-program checks of what the desktop binary makes of bad input on its command line.
set(INPUT_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/levels/tool_check.cmake)

add_test(NAME input.help_says_remote_values_wait_for_the_fetch
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside> "-DARGS=--help" -DEXPECT_RC=0
          "-DEXPECT_STDOUT=--remote-config FILE|they apply once the remote-configuration fetch exists" -P ${INPUT_CHECK})

# A folder, a truncated file and a file nested far too deep: each is named with what is
# wrong, and the game still runs.
set(INPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/input)
file(MAKE_DIRECTORY ${INPUT_DIR}/remote-folder)
file(WRITE ${INPUT_DIR}/truncated.json "{\"values\": {\n  \"level_go_home\": 5,\n  \"pack\": {\"id\": ")
string(REPEAT "[" 90000 open)
string(REPEAT "]" 90000 close)
file(WRITE ${INPUT_DIR}/deep.json "{\"values\": {\"pack\": ${open}${close}}}")
foreach(case "folder|${INPUT_DIR}/remote-folder|is a directory, not a JSON file"
              "truncated|${INPUT_DIR}/truncated.json|not valid JSON at line 3, column"
              "deep|${INPUT_DIR}/deep.json|nested deeper than 64 levels")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 said)
  add_test(NAME input.remote_config_${name}_is_named
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
            "-DARGS=--headless --frames 2 --remote-config ${file} --data-dir ${INPUT_DIR}/data_${name}"
            -DEXPECT_RC=0 "-DEXPECT_STDERR=${said}" -P ${INPUT_CHECK})
endforeach()
