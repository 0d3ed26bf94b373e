# The browser build: the same sources compiled with Emscripten (configure with emcmake). The
# libraries come from the cache tools/web/install-web-deps.sh fills, under the desktop's target
# names; web backends (src/**/web/*_web.cpp) take the place of their desktop twins.

if(DEFINED ENV{CURVEWAY_WEB_DEPS})
  set(_web_deps "$ENV{CURVEWAY_WEB_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_web_deps "$ENV{XDG_CACHE_HOME}/curveway-web")
else()
  set(_web_deps "$ENV{HOME}/.cache/curveway-web")
endif()
set(CURVEWAY_WEB_DEPS_FILE "${_web_deps}/deps.cmake" CACHE FILEPATH "deps.cmake written by tools/web/install-web-deps.sh")
if(NOT EXISTS "${CURVEWAY_WEB_DEPS_FILE}")
  message(FATAL_ERROR "${CURVEWAY_WEB_DEPS_FILE} is missing: run tools/web/install-web-deps.sh first")
endif()
include("${CURVEWAY_WEB_DEPS_FILE}")

# The packaged assets are made by the desktop build's own tools (the master database, the icons,
# the sounds); the page carries that folder.
set(CURVEWAY_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "The desktop build's assets folder, preloaded into the page")
set(CURVEWAY_WEB_RATE_URL "" CACHE STRING "Address the rate button opens in a new tab; empty: the press is only logged")
set(CURVEWAY_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

add_compile_options(${CURVEWAY_WEB_COMPILE_OPTIONS})
# What libc++ 13 lacks (<coroutine>, floating-point <charconv>) and the desktop GL header.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)

# Nothing to link for these in the browser: WebGL and the C library's threads stubs come with
# Emscripten, and web requests go through the browser's fetch instead of libcurl.
foreach(_none Threads::Threads OpenGL::GL CURL::libcurl)
  add_library(${_none} INTERFACE IMPORTED GLOBAL)
endforeach()
add_library(cw_stb INTERFACE)
target_include_directories(cw_stb SYSTEM INTERFACE ${CURVEWAY_WEB_STB_INCLUDE_DIR})
# Header-only libraries every room's headers may name, found in /usr/include on the desktop.
foreach(_headers glm::glm nlohmann_json::nlohmann_json)
  get_target_property(_dirs ${_headers} INTERFACE_INCLUDE_DIRECTORIES)
  include_directories(SYSTEM ${_dirs})
endforeach()
