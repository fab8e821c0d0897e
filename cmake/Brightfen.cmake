include(GoogleTest)

# bf_library(NAME [STATIC] SOURCES ... DEPS ...): a library whose headers are included from the
# project root ("engine/core/future.h"). Shared where BRIGHTFEN_SHARED_LIBS is on, unless STATIC
# (a test harness that uses the test program's own GoogleTest).
function(bf_library name)
  cmake_parse_arguments(ARG "STATIC" "" "SOURCES;DEPS" ${ARGN})
  if(BRIGHTFEN_SHARED_LIBS AND NOT ARG_STATIC)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# bf_whole_library(TARGET LIBRARY): TARGET holds all of LIBRARY: a static one as a whole archive,
# a shared one as a library it needs.
function(bf_whole_library target library)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    # Nothing in the stub refers to the library, which the linker would otherwise leave out.
    target_link_options(${target} PRIVATE -Wl,--no-as-needed)
    target_link_libraries(${target} PRIVATE ${library})
  else()
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()

# bf_module(NAME LIBRARY): the library LIBRARY as a whole, as the module libNAME.so beside the
# program, which the program loads with the first use of what it holds (engine/qt/module_loader.h).
function(bf_module name library)
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_module.cpp)
  file(WRITE ${stub} "// The module is ${library} as a whole; this file only gives the target a source.\n")
  add_library(${name} MODULE ${stub})
  bf_whole_library(${name} ${library})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host)
  add_dependencies(qt_view_modules ${name})
endfunction()

# bf_test(NAME SOURCES ... DEPS ...): one GoogleTest program; every test case is its own ctest.
# Discovery runs at test time so that building never needs a display.
function(bf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # A test program's files compile a few to a unit (tests/CMakeLists.txt, BRIGHTFEN_TEST_UNITY); a
  # folder of heavy tests can set a smaller BF_TEST_UNITY_BATCH for the programs below it.
  if(BRIGHTFEN_TEST_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BF_TEST_UNITY_BATCH})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${ARG_PROPERTIES})
  # The shared precompiled header (tests/CMakeLists.txt); where it does not fit, g++ warns.
  if(TARGET bf_test_pch)
    target_precompile_headers(${name} REUSE_FROM bf_test_pch)
    target_compile_options(${name} PRIVATE -fPIC)
  endif()
  # The heavy views' modules, which a test's window loads as the program does.
  if(NOT BRIGHTFEN_ENGINE_ONLY)
    add_dependencies(${name} qt_view_modules)
  endif()
endfunction()

# bf_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program, named bench_<NAME>.
function(bf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(bench_${name} qt_view_modules)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so features can land independently.
function(bf_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    # A test folder whose library is not part of this build (the Qt backend in the engine-only
    # sanitizer build) is skipped.
    if(BRIGHTFEN_ENGINE_ONLY AND child STREQUAL "qt")
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# bf_lazy_library(VAR PACKAGE): for a library the program loads with its first call
# (platform/lazy_library), the name the dynamic linker knows it by, from the pkg-config PACKAGE
# found with pkg_check_modules (its libraries and folders).
function(bf_lazy_library var package)
  find_library(BF_${package}_LINKED NAMES ${${package}_LIBRARIES} HINTS ${${package}_LIBRARY_DIRS} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${BF_${package}_LINKED} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  if(NOT headers MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "no SONAME in ${BF_${package}_LINKED}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# bf_platform_library(NAME SOURCES ... DEPS ...): a platform facility; the app links every one.
function(bf_platform_library name)
  bf_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BF_PLATFORM_LIBS ${name})
endfunction()
