# kc_add_library(<target> [SUBDIRS dir...] [DEPS target...] [PRIVATE_DEPS target...])
# Builds one library from the .cpp files of the calling folder (and the named sub-folders).
# Headers are included from the repository root: #include "foundation/BCLine.h".
function(kc_add_library target)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
    list(APPEND sources ${more})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kc_add_test(<name> DEPS target... [SUBDIRS dir...] [GUI])
# One test executable per library, from the .cpp files of the calling folder. GUI tests
# need a display (the test command runs them under xvfb-run).
function(kc_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS;SUBDIRS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
    list(APPEND sources ${more})
  endforeach()
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/common/LeakSuppressions.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kc_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels headless)
  if(ARG_GUI)
    set(labels gui)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "KALVORN_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()

# kc_add_bench(<name> DEPS target...): a Google Benchmark program from the named sources.
function(kc_add_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
