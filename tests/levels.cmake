# Whole-program checks of the level tools.
set(LEVELS_CHECK ${CMAKE_CURRENT_SOURCE_DIR}/levels/tool_check.cmake)

# Every shipped level keeps the rules and has a winning tap order.
add_test(NAME levels.verify_shipped_set
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=verify ${CMAKE_SOURCE_DIR}/assets/Levels"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=level 1: ok|level 200: ok|verified: 200 of 200 levels winnable"
          "-DREJECT_STDOUT=FAILED" -P ${LEVELS_CHECK})

# Broken files are named with their fault, and the rest are still checked.
set(BROKEN ${CMAKE_CURRENT_SOURCE_DIR}/levels/broken)
add_test(NAME levels.verify_names_broken_files
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=verify ${BROKEN}" -DEXPECT_RC=1
          "-DEXPECT_STDOUT=level 1: ok|level 2: FAILED ${BROKEN}/2.json: not valid JSON|level 3: FAILED ${BROKEN}/3.json: car 0: 'eColor' = 12 is out of range|level 4: FAILED ${BROKEN}/4.json: car 0 overlaps car 1|level 5: FAILED ${BROKEN}/5.json: Red: 3 passengers for 4 seats|level 6: FAILED ${BROKEN}/6.json: scale factor 50 is outside 0.1 .. 3|verified: 1 of 6 levels winnable"
          -P ${LEVELS_CHECK})

# A file nested far past any level (what once ran the reader out of stack) is one more
# broken file.
set(DEEP_LEVELS ${CMAKE_CURRENT_BINARY_DIR}/deep-levels)
string(REPEAT "[" 90000 open)
string(REPEAT "]" 90000 close)
file(WRITE ${DEEP_LEVELS}/1.json "${open}${close}")
add_test(NAME levels.verify_refuses_deep_nesting
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=verify ${DEEP_LEVELS}" -DEXPECT_RC=1
          "-DEXPECT_STDOUT=level 1: FAILED ${DEEP_LEVELS}/1.json: nested deeper than 64 levels at line 1, column 65 (byte 64)"
          -P ${LEVELS_CHECK})

add_test(NAME levels.verify_missing_folder_is_usage_error
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=verify ${CMAKE_CURRENT_BINARY_DIR}/no-such-folder"
          -DEXPECT_RC=2 -P ${LEVELS_CHECK})

# A fresh set made by the generator passes verify.
set(GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated-levels)
add_test(NAME levels.generate_range
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=generate --from 1 --to 24 --seed 7 --out ${GENERATED}"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=generated: 24 of 24 levels" -P ${LEVELS_CHECK})
set_tests_properties(levels.generate_range PROPERTIES FIXTURES_SETUP generated_levels)
add_test(NAME levels.generated_range_verifies
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside-levels> "-DARGS=verify ${GENERATED}"
          -DEXPECT_RC=0 "-DEXPECT_STDOUT=verified: 24 of 24 levels winnable" -P ${LEVELS_CHECK})
set_tests_properties(levels.generated_range_verifies PROPERTIES FIXTURES_REQUIRED generated_levels)

# The solver's winning order, replayed in the real game through the pointer, wins: the
# search and the game see the same board.
foreach(level 1 2 10 50 100 150 200)
  add_test(NAME levels.solved_order_wins_level_${level}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:curbside>
            "-DARGS=--headless --level ${level} --autoplay --solve --data-dir ${CMAKE_CURRENT_BINARY_DIR}/solvedata_${level}"
            -DEXPECT_RC=0 "-DEXPECT_STDOUT=autoplay: won level ${level} taps=" -P ${LEVELS_CHECK})
endforeach()
