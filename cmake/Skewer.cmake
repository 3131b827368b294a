# Shared build settings for every Skewer target.

set(SKEWER_DATA_DIR "${CMAKE_SOURCE_DIR}/data" CACHE PATH "Folder the game loads its data from")

# Unity builds compile each target's sources in a few large units: a clean build (what CI pays)
# takes much less CPU, while an edit recompiles its whole batch, so developers keep it off.
option(SKEWER_UNITY "Compile each target in batches of sources (quicker clean builds)" OFF)
set(SKEWER_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
if(SKEWER_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${SKEWER_UNITY_BATCH})
endif()

add_library(skewer_warnings INTERFACE)
target_compile_options(skewer_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
# g++ 12's inlining of std::string's own copies gives false overlap and bounds warnings
# (GCC bugs 105329, 105651 and their relatives, fixed in 13): they are about the library's code, not our calls, so
# they are off for that compiler in the optimised builds; the unoptimised build keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(skewer_warnings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds>)
endif()

# A source compiled inside a unity batch counts as an included file, so g++ takes the classes it
# defines around file-local types for header classes that could clash between units; they cannot.
if(SKEWER_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(skewer_warnings INTERFACE -Wno-subobject-linkage)
endif()

add_library(skewer_options INTERFACE)
target_compile_definitions(skewer_options INTERFACE SKEWER_DATA_DIR="${SKEWER_DATA_DIR}")
# Our shared libraries are not meant to be interposed; this keeps calls inside them direct.
target_compile_options(skewer_options INTERFACE -fno-semantic-interposition)
# Keep every linked library: a library of components is needed for its registrations even when
# nothing calls into it by name (Debian links with --as-needed by default).
target_link_options(skewer_options INTERFACE -Wl,--no-as-needed)
# The header-only libraries everyone uses, with the same definitions everywhere (the shared
# precompiled header needs them to match).
target_link_libraries(skewer_options INTERFACE fmt::fmt nlohmann_json::nlohmann_json glm::glm)
if(SKEWER_SANITIZE)
  target_compile_options(skewer_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(skewer_options INTERFACE -fsanitize=address,undefined)
endif()

# The heavy library headers are parsed once per build, not once per file: every library reuses
# one precompiled header, every test program another (with GoogleTest). The few other programs
# compile without one. g++ refuses a header built with other definitions, so the feature macros
# some packages add (SDL2, SDL2_mixer) are defined everywhere; with g++, which defines
# _GNU_SOURCE itself, glibc ignores all three.
# The fuzz build instruments some libraries differently, which a shared header cannot serve.
if(SKEWER_FUZZ)
  set(SKEWER_PCH_DEFAULT OFF)
else()
  set(SKEWER_PCH_DEFAULT ON)
endif()
option(SKEWER_PCH "Precompile the heavy library headers" ${SKEWER_PCH_DEFAULT})
if(SKEWER_PCH)
  set(SKEWER_PCH_HEADERS
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <nlohmann/json.hpp> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
  file(WRITE ${CMAKE_BINARY_DIR}/skewer_pch.cpp "// Carries the shared precompiled header.\n")
  target_compile_definitions(skewer_options INTERFACE _REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)
  add_library(skewer_pch OBJECT ${CMAKE_BINARY_DIR}/skewer_pch.cpp)
  set_target_properties(skewer_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(skewer_pch PRIVATE skewer_options skewer_warnings)
  target_precompile_headers(skewer_pch PRIVATE ${SKEWER_PCH_HEADERS})
  if(SKEWER_TESTS)
    add_library(skewer_test_pch OBJECT ${CMAKE_BINARY_DIR}/skewer_pch.cpp)
    target_link_libraries(skewer_test_pch PRIVATE skewer_options skewer_warnings GTest::gtest GTest::gmock)
    target_precompile_headers(skewer_test_pch PRIVATE ${SKEWER_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    # Test programs are built as the compiler's default position-independent executables; the
    # header must be built the same way.
    set_target_properties(skewer_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
endif()

# skewer_use_pch(NAME [TESTS]): the library (or, with TESTS, the test program) reuses the shared
# precompiled header.
function(skewer_use_pch name)
  if(NOT SKEWER_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "TESTS")
    target_precompile_headers(${name} REUSE_FROM skewer_test_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM skewer_pch)
  endif()
endfunction()

# skewer_library(NAME SOURCES... [DEPS ...]): a library of our code with our warnings.
# Shared, because component types register themselves from static objects, which a linker
# would drop from a static archive that nothing else references.
function(skewer_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC skewer_options ${ARG_DEPS} PRIVATE skewer_warnings)
  skewer_use_pch(${name})
endfunction()

# skewer_executable(NAME SOURCES... [DEPS ...]): a program of ours (the game, tools).
function(skewer_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE skewer_options skewer_warnings ${ARG_DEPS})
endfunction()

# skewer_test(NAME SOURCES... [DEPS ...] [LABELS ...]): a GoogleTest executable registered with ctest.
function(skewer_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE skewer_options skewer_warnings ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  skewer_use_pch(${name} TESTS)
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
endfunction()

# skewer_window_test(NAME SOURCES... [DEPS ...] [DEFINITIONS ...] [SCREEN WxHxD]): a GoogleTest program
# that draws in a real window; ctest runs it once under a virtual X server (label "screenshot").
# The sanitizer build runs no screenshot tests, so it does not build these programs either.
function(skewer_window_test name)
  if(SKEWER_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SCREEN" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x1024x24)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name} PRIVATE skewer_options skewer_warnings ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}" $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "screenshot" ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1" TIMEOUT 300)
endfunction()

# skewer_bench(NAME SOURCES... [DEPS ...]): a Google Benchmark executable (not a test).
function(skewer_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE skewer_options skewer_warnings ${ARG_DEPS} benchmark::benchmark)
endfunction()
