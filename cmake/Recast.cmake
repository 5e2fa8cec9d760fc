# Recast, Detour and DetourCrowd compiled from their sources with the game's
# own DetourMath.h in place of theirs, so navigation computes the same bits in
# every build. The headers are copied next to the replacement: Detour's own
# headers include "DetourMath.h" from their folder first.
set(_src "${ROTORTREAD_RECAST_SOURCE}")
if(NOT EXISTS "${_src}/Detour/Source/DetourNavMesh.cpp")
  message(FATAL_ERROR "No Recast/Detour sources in ${_src}: run scripts/deps.sh")
endif()
set(_inc "${CMAKE_BINARY_DIR}/recastnavigation")
file(MAKE_DIRECTORY "${_inc}")
foreach(part Recast Detour DetourCrowd)
  file(GLOB _h "${_src}/${part}/Include/*.h")
  file(COPY ${_h} DESTINATION "${_inc}")
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/platform/nav/detour/DetourMath.h" "${_inc}/DetourMath.h" COPYONLY)
file(GLOB _recast_srcs "${_src}/Recast/Source/*.cpp" "${_src}/Detour/Source/*.cpp" "${_src}/DetourCrowd/Source/*.cpp")
add_library(rt_recastnavigation STATIC ${_recast_srcs})
target_include_directories(rt_recastnavigation SYSTEM PUBLIC "${_inc}")
target_include_directories(rt_recastnavigation PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_options(rt_recastnavigation PRIVATE -w -ffp-contract=off)
add_library(rt_recast INTERFACE)
target_link_libraries(rt_recast INTERFACE rt_recastnavigation)
