# The web page: the game's script and WebAssembly, its packed files (the
# content and the font cut down to the glyphs the atlas bakes), the page, a
# manifest with icons drawn by the game's own art code, and a service worker
# that keeps it all for offline play. Everything lands in build-web/page/.
set(page "${PROJECT_BINARY_DIR}/page")
set(font "${PROJECT_BINARY_DIR}/font.ttf")
set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# Debian's fontTools lives with the system's python.
add_custom_command(OUTPUT "${font}"
  COMMAND /usr/bin/python3 -m fontTools.subset "${font_source}" --unicodes=U+0020-007E,U+00A0-00FF
          --legacy-kern --no-hinting "--output-file=${font}"
  DEPENDS "${font_source}" VERBATIM)
add_custom_target(rt_web_font DEPENDS "${font}")
add_dependencies(rotortread rt_web_font)

file(GLOB content_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*.json")
# The page's own files too: the page is put together after each link.
set(page_files "${CMAKE_CURRENT_LIST_DIR}/index.html;${CMAKE_CURRENT_LIST_DIR}/sw.js;${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest")
set_target_properties(rotortread PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${font};${content_files};${ROTORTREAD_WEB_PRE_JS};${page_files}")
target_link_options(rotortread PRIVATE
  "SHELL:--embed-file ${font}@/font.ttf"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/content@/content"
  -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js -lnodefs.js -sENVIRONMENT=web,node -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=_main,_rotortread_probe"
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString"
  # What the SDL built from source calls from its inline scripts (from a file:
  # the names start with a dollar sign, which no shell line keeps).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/sdl-js-functions.json")
file(WRITE "${PROJECT_BINARY_DIR}/sdl-js-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_custom_command(TARGET rotortread POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DBIN=${PROJECT_BINARY_DIR} -DPAGE=${page} -DSRC=${CMAKE_CURRENT_LIST_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/MakePage.cmake
  VERBATIM)
