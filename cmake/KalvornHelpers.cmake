# kc_add_library(<target> [SUBDIRS dir...] [DEPS target...] [PRIVATE_DEPS target...]
#                [SHARED <shared target> EXPORTS <version script>])
# Builds one library from the .cpp files of the calling folder (and the named sub-folders).
# Headers are included from the repository root: #include "foundation/BCLine.h".
# With SHARED, the same objects also make a shared library (lib<shared target>.so) that
# carries its dependencies inside and exports only what the version script names; the static
# library serves the tests.
function(kc_add_library target)
  cmake_parse_arguments(ARG "" "SHARED;EXPORTS" "SUBDIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
    list(APPEND sources ${more})
  endforeach()
  if(NOT ARG_SHARED)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    return()
  endif()
  if(NOT ARG_EXPORTS)
    message(FATAL_ERROR "kc_add_library(${target} SHARED ...) needs EXPORTS <version script>")
  endif()
  add_library(${target}_objects OBJECT ${sources})
  target_include_directories(${target}_objects PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target}_objects PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${target}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_library(${target} STATIC $<TARGET_OBJECTS:${target}_objects>)
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  add_library(${ARG_SHARED} SHARED $<TARGET_OBJECTS:${target}_objects>)
  target_link_libraries(${ARG_SHARED} PRIVATE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  target_link_options(${ARG_SHARED} PRIVATE "LINKER:--version-script=${ARG_EXPORTS}")
  if(NOT KALVORN_SANITIZE AND NOT KALVORN_FUZZ)
    # every symbol resolved at link time (a sanitizer runtime may live in the program instead)
    target_link_options(${ARG_SHARED} PRIVATE "LINKER:--no-undefined")
  endif()
  set_target_properties(${ARG_SHARED} PROPERTIES LINK_DEPENDS "${ARG_EXPORTS}")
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
  set(lock "")
  if(ARG_GUI)
    set(labels gui)
    # GUI tests share one display: windows, the pointer and the keyboard focus of one test
    # would reach another, so they run one at a time.
    set(lock RESOURCE_LOCK display)
  endif()
  set(sanitizer_env "")
  if(KALVORN_SANITIZE)
    # The leak checker's tracer trips over the thread-local blocks of libraries loaded at run
    # time (the GL driver) when the runtime follows __tls_get_addr: it reads a bogus range and
    # the test dies at exit with no finding. Leak checks stay on; options the caller sets in
    # ASAN_OPTIONS come after this one and win.
    set(sanitizer_env ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_prepend:intercept_tls_get_addr=0:")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "KALVORN_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data" ${lock}
    ${sanitizer_env})
endfunction()

# kc_add_bench(<name> DEPS target...): a Google Benchmark program from the named sources.
function(kc_add_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
