# Test helpers: one GoogleTest executable per module's tests, registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# Every test runs headless: the offscreen video and dummy audio drivers unless the environment
# names others (set by a static initialiser linked into each test, since CTest's ENVIRONMENT
# property cannot carry a list through test discovery).
add_library(brv_test_env OBJECT ${CMAKE_SOURCE_DIR}/tests/unit/test_env.cpp)

# brv_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s])
function(brv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${BRV_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    BRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BRV_GAME_DIR="${BRV_GAME_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} brv_test_env GTest::gtest GTest::gtest_main Threads::Threads)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT ${T_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# brv_add_fuzz(name SOURCES a.cpp LIBS lib1 [CORPUS dir...]): a libFuzzer target, built when
# BRV_FUZZ is on (clang). CTest runs each for a short time from the corpus folders given; a
# crash fails the test.
function(brv_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(NOT BRV_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds)
  if(F_CORPUS)
    set(seeds ${F_CORPUS})
  endif()
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${BRV_FUZZ_SECONDS} -rss_limit_mb=2048 ${corpus} ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
set(BRV_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
