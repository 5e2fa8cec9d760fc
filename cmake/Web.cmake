# The web build's libraries: header-only ones from the system, each folder
# exposed on its own (never all of /usr/include), and SDL2, SDL2_mixer and
# Bullet as built by scripts/web-deps.sh into its cache. The targets carry the
# names the desktop build's packages give them, so the layers link the same.
if(NOT EXISTS "${ROTORTREAD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from ${ROTORTREAD_WEB_PREFIX}: run scripts/web-deps.sh")
endif()

# header-only library NAME exposing /usr/include/DIR as <DIR/...>
function(rt_system_headers target dir)
  set(stage "${CMAKE_BINARY_DIR}/system-include/${dir}")
  file(MAKE_DIRECTORY "${stage}")
  file(CREATE_LINK "/usr/include/${dir}" "${stage}/${dir}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${stage}")
endfunction()

rt_system_headers(glm::glm glm)
rt_system_headers(nlohmann_json::nlohmann_json nlohmann)
rt_system_headers(rt_fmt_headers fmt)
rt_system_headers(spdlog::spdlog spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE rt_fmt_headers)
rt_system_headers(CLI11::CLI11 CLI)
rt_system_headers(rt_stb_headers stb)
# stb is included as <stb/...> from the font and PNG code.
include_directories(SYSTEM "${CMAKE_BINARY_DIR}/system-include/stb")

set(_p "${ROTORTREAD_WEB_PREFIX}")
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${_p}/include" "${_p}/include/SDL2")
# By path: -lSDL2 would ask emscripten for its own port.
target_link_libraries(SDL2::SDL2 INTERFACE "${_p}/lib/libSDL2.a")
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE "${_p}/lib/libSDL2_mixer.a" SDL2::SDL2)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${_p}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${_p}/lib/libBulletCollision.a" "${_p}/lib/libLinearMath.a")
# GLES3 comes with emscripten itself.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# Exceptions as WebAssembly's own (content errors are thrown and caught).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A fault of emscripten's file system mended for every program (see the file).
set(ROTORTREAD_WEB_PRE_JS "${PROJECT_SOURCE_DIR}/platform/store/web/rename-over.js")
add_link_options("SHELL:--pre-js ${ROTORTREAD_WEB_PRE_JS}")

# GoogleTest, built by scripts/web-deps.sh from Debian's sources: the logic
# tests that need no window run under node too.
if(ROTORTREAD_TESTS)
  if(NOT EXISTS "${_p}/gtest/lib/libgtest.a")
    message(FATAL_ERROR "GoogleTest for the web is missing from ${_p}/gtest: run scripts/web-deps.sh")
  endif()
  foreach(lib gtest gmock gtest_main)
    add_library(GTest::${lib} INTERFACE IMPORTED GLOBAL)
    target_include_directories(GTest::${lib} SYSTEM INTERFACE "${_p}/gtest/include")
    target_link_libraries(GTest::${lib} INTERFACE "${_p}/gtest/lib/lib${lib}.a")
  endforeach()
endif()
