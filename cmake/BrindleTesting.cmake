find_package(GTest REQUIRED)
include(GoogleTest)

# brindle_add_test(NAME SOURCES a.cpp ... [LIBS x y] [LABELS l] [SUFFIX s] [EXPORTS])
# EXPORTS puts the executable's exported functions into the dynamic symbol table, so that
# mod libraries loaded by the test resolve Brindle's exports against it. SUFFIX tells apart the tests of
# a program built from the same sources as another.
function(brindle_add_test name)
  cmake_parse_arguments(T "EXPORTS" "SUFFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  if(T_EXPORTS)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_SUFFIX "${T_SUFFIX}" PROPERTIES LABELS "${T_LABELS}")
endfunction()
