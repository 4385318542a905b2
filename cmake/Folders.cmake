# How a folder of the program and its tests declare themselves.
#
# register_portable_sources(FILE...) and register_portable_tests(FILE...) register code
# free of windows.h, given relative to the calling folder. The native build compiles
# all of it into one library, one sanitizer-built test program and the fuzzers
# (cmake/NativeTargets.cmake); the Windows build compiles it into each folder's own
# library and test program.

function(register_portable_sources)
  list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY PORTABLE_SOURCES ${ARGN})
endfunction()

function(register_portable_tests)
  list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY PORTABLE_TESTS ${ARGN})
endfunction()

# register_fuzzer(NAME SOURCE): a libFuzzer target over the portable code, made by the
# native build when its compiler provides libFuzzer.
function(register_fuzzer name source)
  set_property(GLOBAL APPEND PROPERTY PORTABLE_FUZZERS "${name}=${CMAKE_CURRENT_SOURCE_DIR}/${source}")
endfunction()

# A folder's library in the Windows build: its portable sources and its own. The
# system's headers are read once for the whole program: the first library, framework,
# precompiles them and every other reuses that. Parsing windows.h took most of the
# time of a small source file.
set(PROGRAM_HEADERS <windows.h> <commctrl.h> <shellapi.h> <memory> <string> <vector>)
function(folder_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${WARNINGS})
  if(name STREQUAL "framework")
    target_precompile_headers(framework PRIVATE ${PROGRAM_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM framework)
  endif()
endfunction()

# Test code is compiled with light optimisation and with GoogleTest's header and the
# system's precompiled: most of the Windows build's time went into optimising test
# bodies and reading gtest.h again for every test file. The code under test is built
# as shipped. test_support makes the precompiled header; every test program reuses it,
# and so must be compiled with the same options. At -O1 GCC 12 takes std::string's
# inlined copies in two tests for overflows they are not (-Wstringop-overflow); the
# warning stays on for the program's own code.
set(TEST_OPTIMISATION -O1 -Wno-stringop-overflow)
function(test_code target)
  target_compile_options(${target} PRIVATE ${TEST_OPTIMISATION})
  if(target STREQUAL "test_support")
    target_precompile_headers(test_support PRIVATE ${PROGRAM_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${target} REUSE_FROM test_support)
  endif()
endfunction()

# The Windows test programs run side by side (ctest -j2, scripts/test.sh) but for
# what they share. Those that show windows share the one Wine desktop, where a window
# shown by one program takes the foreground and the focus from another's: they run
# one at a time. The cleaning tests read and restore the system's list of deletions
# at restart. app_tests runs longest, so it starts first and the others run beside it.
set(TESTS_SHOWING_WINDOWS framework sysfolders preview editors app)
set(TESTS_OF_THE_RESTART_LIST cleanobjs ppj)
set(LONGEST_TESTS app)

# A folder's Windows tests: one executable and one CTest entry, both named after the
# folder (framework_tests, ...), run under Wine by the cross-compiling emulator.
function(folder_tests folder)
  set(name ${folder}_tests)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE gtest_main)
  test_code(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(locks)
  if(folder IN_LIST TESTS_SHOWING_WINDOWS)
    list(APPEND locks wine-desktop)
  endif()
  if(folder IN_LIST TESTS_OF_THE_RESTART_LIST)
    list(APPEND locks restart-list)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
  if(folder IN_LIST LONGEST_TESTS)
    set_tests_properties(${name} PROPERTIES COST 1000)
  endif()
endfunction()
