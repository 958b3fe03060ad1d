# Test helpers: one GoogleTest executable per module's tests, registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# brv_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV "K=V" ...] [TIMEOUT s])
function(brv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${BRV_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    BRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BRV_GAME_DIR="${BRV_GAME_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()
