# The native targets, made once every folder has registered its portable code: the
# library, the sanitizer-built test program, and the libFuzzer targets (over the
# plug-in reader, and those the folders' tests register).
get_property(portable_sources GLOBAL PROPERTY PORTABLE_SOURCES)
get_property(portable_tests GLOBAL PROPERTY PORTABLE_TESTS)

add_library(portable STATIC ${portable_sources})
target_include_directories(portable PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(portable PUBLIC ${SANITIZE} -Wall -Wextra)
target_link_options(portable PUBLIC ${SANITIZE})

target_include_directories(portable SYSTEM PRIVATE ${HEADER_LIBRARIES})

# The command-line companion's dump, build and lint, for authors' machines and CI.
add_executable(ppj ${CMAKE_SOURCE_DIR}/ppj/Main.cpp)
target_include_directories(ppj SYSTEM PRIVATE ${HEADER_LIBRARIES})
target_include_directories(ppj PRIVATE ${GENERATED_INCLUDE_DIR})
target_link_libraries(ppj PRIVATE portable)
# build/native/ppj is the folder's build directory; the program goes to bin/.
set_target_properties(ppj PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_test(NAME ppj_commands COMMAND bash ${CMAKE_SOURCE_DIR}/tests/ppj/ReadmeCommands.sh
         $<TARGET_FILE:ppj> ${CMAKE_SOURCE_DIR}/samples/sample.ppj ${PROJECT_VERSION})

add_executable(portable_tests ${portable_tests})
target_link_libraries(portable_tests PRIVATE portable gtest_main)
target_precompile_headers(portable_tests PRIVATE <gtest/gtest.h>)
add_test(NAME portable_tests COMMAND portable_tests)

# The fuzzers need libFuzzer, which only clang provides. The portable sources are
# compiled once more for all of them, with the coverage instrumentation that guides
# libFuzzer. The fuzzers are placed at the top of the build folder, where
# scripts/test.sh looks.
register_fuzzer(plugin_reader_fuzzer tests/fuzz/PlugInReaderFuzzer.cpp)
get_property(fuzzers GLOBAL PROPERTY PORTABLE_FUZZERS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(fuzz_flags -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_library(fuzzed_sources OBJECT ${portable_sources})
  target_include_directories(fuzzed_sources PUBLIC ${CMAKE_SOURCE_DIR})
  # Optimised, as fuzzers are, so that the work on every input (the plug-in reader's
  # JSON round trip, say) does not take most of the run.
  target_compile_options(fuzzed_sources PUBLIC -fsanitize=fuzzer-no-link,address,undefined ${fuzz_flags} -O1
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/CoverageIgnoreList.txt)
  target_link_options(fuzzed_sources PUBLIC -fsanitize=fuzzer,address,undefined ${fuzz_flags})
  foreach(fuzzer IN LISTS fuzzers)
    string(REPLACE "=" ";" fuzzer ${fuzzer})
    list(GET fuzzer 0 name)
    list(GET fuzzer 1 source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE fuzzed_sources)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endif()
