# vyr_module(NAME <target> DEPS <libs...>) makes a static library of every .cpp in the
# calling folder (recursively), with the project root on the include path.
function(vyr_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
endfunction()

# vyr_test(NAME <target> DEPS <libs...>) makes one GoogleTest binary of every .cpp in the
# calling folder (recursively) and registers its tests with CTest.
function(vyr_test)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${M_NAME} ${srcs})
  target_link_libraries(${M_NAME} PRIVATE ${M_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${M_NAME} PRIVATE
    VYR_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VYR_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VYR_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${M_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
