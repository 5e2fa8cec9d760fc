# Recast, Detour and DetourCrowd compiled from their sources with the game's
# own DetourMath.h in place of theirs, so navigation computes the same bits in
# every build. The headers are copied next to the replacement: Detour's own
# headers include "DetourMath.h" from their folder first.
# platform/nav/detour/ also holds the game's altered copies of a few of their
# files (each says what changed): a copy replaces the file of the same name.
set(_src "${ROTORTREAD_RECAST_SOURCE}")
if(NOT EXISTS "${_src}/Detour/Source/DetourNavMesh.cpp")
  message(FATAL_ERROR "No Recast/Detour sources in ${_src}: run scripts/deps.sh")
endif()
set(_inc "${CMAKE_BINARY_DIR}/recastnavigation")
set(_own "${PROJECT_SOURCE_DIR}/platform/nav/detour")
file(MAKE_DIRECTORY "${_inc}")
file(GLOB _own_h CONFIGURE_DEPENDS "${_own}/*.h")
foreach(part Recast Detour DetourCrowd)
  file(GLOB _h "${_src}/${part}/Include/*.h")
  foreach(h ${_own_h})
    get_filename_component(_name "${h}" NAME)
    list(FILTER _h EXCLUDE REGEX "/${_name}$")
  endforeach()
  file(COPY ${_h} DESTINATION "${_inc}")
endforeach()
foreach(h ${_own_h})
  get_filename_component(_name "${h}" NAME)
  configure_file("${h}" "${_inc}/${_name}" COPYONLY)
endforeach()
file(GLOB _recast_srcs "${_src}/Recast/Source/*.cpp" "${_src}/Detour/Source/*.cpp" "${_src}/DetourCrowd/Source/*.cpp")
file(GLOB _own_srcs CONFIGURE_DEPENDS "${_own}/*.cpp")
foreach(s ${_own_srcs})
  get_filename_component(_name "${s}" NAME)
  list(FILTER _recast_srcs EXCLUDE REGEX "/${_name}$")
endforeach()
list(APPEND _recast_srcs ${_own_srcs})
add_library(rt_recastnavigation STATIC ${_recast_srcs})
# Detour and DetourCrowd as one unit, so that the small functions the crowd
# calls in every step across their files (poly lookups, distance tests) can be
# inlined; no two of their files define a local name twice. Recast's own
# files do, and are compiled one by one.
set_target_properties(rt_recastnavigation PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
file(GLOB _recast_only "${_src}/Recast/Source/*.cpp")
set_source_files_properties(${_recast_only} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_include_directories(rt_recastnavigation SYSTEM PUBLIC "${_inc}")
target_include_directories(rt_recastnavigation PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_options(rt_recastnavigation PRIVATE -w -ffp-contract=off)
add_library(rt_recast INTERFACE)
target_link_libraries(rt_recast INTERFACE rt_recastnavigation)
