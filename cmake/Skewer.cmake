# Shared build settings for every Skewer target.

set(SKEWER_DATA_DIR "${CMAKE_SOURCE_DIR}/data" CACHE PATH "Folder the game loads its data from")

add_library(skewer_warnings INTERFACE)
target_compile_options(skewer_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

add_library(skewer_options INTERFACE)
target_compile_definitions(skewer_options INTERFACE SKEWER_DATA_DIR="${SKEWER_DATA_DIR}")
# Our shared libraries are not meant to be interposed; this keeps calls inside them direct.
target_compile_options(skewer_options INTERFACE -fno-semantic-interposition)
# Keep every linked library: a library of components is needed for its registrations even when
# nothing calls into it by name (Debian links with --as-needed by default).
target_link_options(skewer_options INTERFACE -Wl,--no-as-needed)
if(SKEWER_SANITIZE)
  target_compile_options(skewer_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(skewer_options INTERFACE -fsanitize=address,undefined)
endif()

# skewer_library(NAME SOURCES... [DEPS ...]): a library of our code with our warnings.
# Shared, because component types register themselves from static objects, which a linker
# would drop from a static archive that nothing else references.
function(skewer_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC skewer_options ${ARG_DEPS} PRIVATE skewer_warnings)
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
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
endfunction()

# skewer_bench(NAME SOURCES... [DEPS ...]): a Google Benchmark executable (not a test).
function(skewer_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE skewer_options skewer_warnings ${ARG_DEPS} benchmark::benchmark)
endfunction()
