# Compiler flags and target conventions of the whole project, in one place.
#
# Every folder is one library target. Its sources are the *.cc files of the
# folder; its *_test.cc files form one GoogleTest executable registered with
# CTest; *_bench.cc files belong to bench/ and fuzz targets to fuzz/.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Executables, the plug-in and the stand-in host land side by side.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

option(KAVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# ThreadSanitizer does not combine with AddressSanitizer: a build of its own
# for the concurrency tests.
option(KAVO_TSAN "Build with ThreadSanitizer" OFF)
# The plug-in and the hosts build without GoogleTest and Google Benchmark;
# the scripts switch the tests, the test fakes and the benchmarks on.
option(KAVO_TESTS "Build the tests and benchmarks (needs GoogleTest and Google Benchmark)" OFF)
option(KAVO_FUZZ "Build the libFuzzer targets (requires clang)" OFF)

add_compile_options(-Wall -Wextra -Werror)
# g++ 12 reports false -Wrestrict warnings inside std::string at -O2 and
# above (fixed in later releases).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
if(KAVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(KAVO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# kavo_library(NAME <target> [DEPS <targets>...] [TEST_DEPS <targets>...])
# Builds the folder's sources into a static library and, with KAVO_TESTS,
# its tests into <target>_tests.
function(kavo_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  if(tests AND KAVO_TESTS)
    kavo_test(NAME ${ARG_NAME}_tests SOURCES ${tests}
              DEPS ${ARG_NAME} ${ARG_TEST_DEPS})
  endif()
endfunction()

# kavo_test(NAME <exe> SOURCES <files>... [DEPS <targets>...])
function(kavo_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "KAVO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
endfunction()
