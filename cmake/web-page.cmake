# The browser build's page (build/web/page): the game as curveway.js, .wasm and .data (the
# desktop build's assets, its music encoded again smaller, and the UI font, preloaded into the
# page's file system), beside the page, its manifest, icons and offline worker from
# tools/web/page.

set(CURVEWAY_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(_page_src ${CMAKE_SOURCE_DIR}/tools/web/page)
if(NOT EXISTS "${CURVEWAY_WEB_ASSETS}/MasterData" OR NOT EXISTS "${CMAKE_SOURCE_DIR}/build/release/generated/music.wav")
  message(FATAL_ERROR "${CURVEWAY_WEB_ASSETS} holds no built assets: build the desktop's assets target first (make web does)")
endif()

# The music encoded again for the page, from the desktop build's own synthesised track: 96 kbit/s
# (the desktop's is 160), which keeps the whole download within 3 MB compressed. Joint stereo at
# the same rate; the encoder's finer search (-q 2) costs a few seconds of this build only.
find_program(LAME_EXECUTABLE lame REQUIRED)
set(CURVEWAY_WEB_MUSIC_WAV "${CMAKE_SOURCE_DIR}/build/release/generated/music.wav" CACHE FILEPATH "The desktop build's synthesised music, encoded again for the page")
set(_web_music ${CMAKE_BINARY_DIR}/music/music.mp3)
add_custom_command(OUTPUT ${_web_music}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/music
  COMMAND ${LAME_EXECUTABLE} --silent --cbr -b 96 -q 2 ${CURVEWAY_WEB_MUSIC_WAV} ${_web_music}
  DEPENDS ${CURVEWAY_WEB_MUSIC_WAV}
  COMMENT "Encoding the page's music")
add_custom_target(web_music DEPENDS ${_web_music})
add_dependencies(curveway web_music)

set_target_properties(curveway PROPERTIES
  OUTPUT_NAME curveway SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CURVEWAY_WEB_PAGE_DIR}
  LINK_DEPENDS "${_page_src}/pre.js;${_web_music}")
target_link_options(curveway PRIVATE ${CURVEWAY_WEB_LINK_OPTIONS}
  -sENVIRONMENT=web -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sINITIAL_MEMORY=64MB
  "SHELL:--pre-js ${_page_src}/pre.js"
  # The icons are the page's own files; the window has none to set in a browser.
  "SHELL:--exclude-file '*/Icons/*' --exclude-file '*/.keep' --exclude-file '*/Music/*'"
  "SHELL:--preload-file ${CURVEWAY_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${_web_music}@/assets/Music/music.mp3"
  "SHELL:--preload-file ${CURVEWAY_WEB_FONT}@${CURVEWAY_WEB_FONT}")

file(GLOB _page_files CONFIGURE_DEPENDS ${_page_src}/*.html ${_page_src}/*.webmanifest ${_page_src}/sw.js)
set(_page_outputs)
foreach(f IN LISTS _page_files)
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CURVEWAY_WEB_PAGE_DIR}/${n} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${CURVEWAY_WEB_PAGE_DIR}/${n}
    DEPENDS ${f})
  list(APPEND _page_outputs ${CURVEWAY_WEB_PAGE_DIR}/${n})
endforeach()
foreach(size 64 128 256 512)
  set(icon ${CURVEWAY_WEB_ASSETS}/Icons/curveway-${size}.png)
  add_custom_command(OUTPUT ${CURVEWAY_WEB_PAGE_DIR}/icons/curveway-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${CURVEWAY_WEB_PAGE_DIR}/icons/curveway-${size}.png DEPENDS ${icon})
  list(APPEND _page_outputs ${CURVEWAY_WEB_PAGE_DIR}/icons/curveway-${size}.png)
endforeach()
add_custom_target(web_page ALL DEPENDS ${_page_outputs})
add_dependencies(curveway web_page)
