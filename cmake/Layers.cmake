# One static library per folder, with an alias, so that a wrong-way include fails to link.
add_library(rt_warnings INTERFACE)
target_compile_options(rt_warnings INTERFACE -Wall -Wextra)
if(ROTORTREAD_SANITIZE)
  target_compile_options(rt_warnings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(rt_warnings INTERFACE -fsanitize=address,undefined)
endif()

# rt_layer(NAME DIR dir [DEPS targets...])
# Sources are globbed so that adding a file needs no edit here.
function(rt_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${L_DIR}/*.h)
  if(NOT srcs)
    # A layer still being written links as an empty library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty layer\n")
    set(srcs ${stub})
  endif()
  add_library(rt_${name} STATIC ${srcs} ${hdrs})
  add_library(rotortread::${name} ALIAS rt_${name})
  target_include_directories(rt_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(rt_${name} PUBLIC rt_warnings ${L_DEPS})
endfunction()

# rt_test(NAME DIR dir DEPS targets...): one test executable per folder of tests.
function(rt_test name)
  cmake_parse_arguments(L "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${L_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE ROTORTREAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ROTORTREAD_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/data/fixtures")
  # A default data directory of the build's own: no test may reach the player's.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
    ENVIRONMENT "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home")
endfunction()
