# Fuzz targets (with CURBSIDE_FUZZ): each reader of outside text fed mutations of its
# seed corpus in tests/fuzz/corpus/<name> for a few seconds, as CTests labelled "fuzz".
# With clang they are libFuzzer binaries; otherwise tests/fuzz/MutationLoop.cpp drives them.
if(CURBSIDE_FUZZ)
  set(CURBSIDE_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzz target runs under CTest")
  set(FUZZ_WORK ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  add_custom_target(curbside_fuzzers)
  foreach(name level record remote codecs)
    set(target fuzz_${name})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}.cpp)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      # New inputs go to a scratch corpus, crash inputs beside it; the seeds stay as they are.
      set(run_args -seed=1 -max_total_time=${CURBSIDE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix=${FUZZ_WORK}/${name}-)
    else()
      add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/MutationLoop.cpp)
      set(run_args -seed=1 -max_total_time=${CURBSIDE_FUZZ_SECONDS})
    endif()
    target_link_libraries(${target} PRIVATE curbside_game)
    add_dependencies(curbside_fuzzers ${target})
    file(MAKE_DIRECTORY ${FUZZ_WORK}/${name}-corpus)
    add_test(NAME fuzz.${name}
      COMMAND ${target} ${run_args} ${FUZZ_WORK}/${name}-corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  endforeach()
endif()
