# The browser build (Emscripten): what differs from the desktop's, in one
# place. The libraries come from scripts/web_deps, found through
# CMAKE_FIND_ROOT_PATH and PKG_CONFIG_LIBDIR (set by scripts/web).

# The game reports bad content and bad saves with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten's own OpenAL (on Web Audio), linked by name.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)

# The content and the interface's font are packed beside the page and
# mounted at these paths; saves live in the browser's IndexedDB, mounted at
# /save before the game starts (web/pre.js).
set(RUNNER_WEB_CONTENT_DIR /content)
set(RUNNER_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "the DejaVu fonts packed with the page")
set(RUNNER_WEB_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "the licence of those fonts")

# Makes `target` the page: runner.html, .js, .wasm and .data.
function(runner_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)
  target_link_options(${target} PRIVATE
    # CMake folds repeated options into one; SHELL: keeps each pair.
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    # Debian's Emscripten calls its HTML minifier wrongly; the page is small.
    -sMINIFY_HTML=0
    -lidbfs.js
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${RUNNER_WEB_CONTENT_DIR}"
    "SHELL:--preload-file ${RUNNER_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${RUNNER_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    # DejaVu's licence travels with its fonts.
    "SHELL:--preload-file ${RUNNER_WEB_FONT_LICENCE}@/fonts/LICENSE")
endfunction()
