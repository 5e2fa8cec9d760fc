# One static library per folder, with an alias. Each library shows its
# dependants only its own folder (see rt_include_root), so that a wrong-way
# include fails to compile, not only to link.
add_library(rt_warnings INTERFACE)
target_compile_options(rt_warnings INTERFACE -Wall -Wextra)
# No fused multiply-add anywhere: a contracted a * b + c rounds once where the
# written one rounds twice, so builds that contract differently (the page's,
# a desktop whose processor has the instruction) would play different games.
target_compile_options(rt_warnings INTERFACE -ffp-contract=off)
if(ROTORTREAD_SANITIZE)
  target_compile_options(rt_warnings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(rt_warnings INTERFACE -fsanitize=address,undefined)
endif()

# rt_include_root(OUT NAME DIRS...): a folder under the build tree in which the
# given source folders (relative to the project root, e.g. platform/runtime)
# appear under their own paths and nothing else does. Includes keep their
# full paths ("platform/runtime/Math.h") while the repository root, which
# would show every folder to every library, is never an include folder.
function(rt_include_root out name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(d ${ARGN})
    get_filename_component(parent ${root}/${d} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${d})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${d} ${root}/${d} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# rt_layer(NAME DIR dir [EXCLUDE subdir] [DEPS targets...])
# Sources are globbed so that adding a file needs no edit here; files under
# EXCLUDE (a folder inside dir) belong to another library.
function(rt_layer name)
  cmake_parse_arguments(L "" "DIR;EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${L_DIR}/*.h)
  if(L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${L_DIR}/${L_EXCLUDE}/")
    list(FILTER hdrs EXCLUDE REGEX "^${L_DIR}/${L_EXCLUDE}/")
  endif()
  if(NOT srcs)
    # A layer still being written links as an empty library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty layer\n")
    set(srcs ${stub})
  endif()
  add_library(rt_${name} STATIC ${srcs} ${hdrs})
  add_library(rotortread::${name} ALIAS rt_${name})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${L_DIR})
  rt_include_root(root ${name} ${rel})
  target_include_directories(rt_${name} PUBLIC ${root})
  target_link_libraries(rt_${name} PUBLIC rt_warnings ${L_DEPS})
endfunction()

# rt_test(NAME DIR dir DEPS targets... [NODE_EXCLUDE gtest-patterns]): one test
# executable per folder of tests. Under node, NODE_EXCLUDE names the cases left out there.
function(rt_test name)
  cmake_parse_arguments(L "" "DIR;LABEL;NODE_EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${L_DEPS} rt_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE ROTORTREAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ROTORTREAD_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/data/fixtures")
  if(EMSCRIPTEN)
    # Under node the whole executable is one test: a node per test case would
    # load and compile the module hundreds of times over.
    target_link_options(test_${name} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2
      -lnodefs.js "SHELL:--pre-js ${ROTORTREAD_NODE_FILES}")
    set_property(TARGET test_${name} APPEND PROPERTY LINK_DEPENDS ${ROTORTREAD_NODE_FILES} ${ROTORTREAD_WEB_PRE_JS})
    set(filter "")
    if(L_NODE_EXCLUDE)
      set(filter "--gtest_filter=-${L_NODE_EXCLUDE}")
    endif()
    add_test(NAME node.${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:test_${name}> ${filter})
    set_tests_properties(node.${name} PROPERTIES LABELS "node;${name}")
    return()
  endif()
  # A default data directory of the build's own: no test may reach the player's.
  # No GL driver thread: the tests keep one window to the end of the process,
  # and LeakSanitizer's check at exit, which stops every thread, can crash on
  # Mesa's driver thread still running then.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
    ENVIRONMENT "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home"
    ENVIRONMENT_MODIFICATION "mesa_glthread=set:false")
endfunction()
