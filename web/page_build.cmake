# The page: the engine, the toolkit-free rules, replays and records built with emscripten, with the
# page's glue and its HTML, styles and scripts, into the folder site/ of the build folder.
# scripts/web.sh configures it with emscripten's toolchain file.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "KORVANE_WEB builds with emscripten: install it (scripts/install-deps.sh web) "
                      "and configure with its toolchain, as scripts/web.sh does")
endif()

# Without -fexceptions a throw aborts the page and no catch runs.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emcc runs Node when it links, and Debian's Node modules (acorn) are in /usr/share/nodejs.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# nlohmann_json is header-only: the records take the host's headers through a link, so that no
# other host header reaches the page's build.
find_path(KORVANE_NLOHMANN_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT KORVANE_NLOHMANN_HEADERS)
  message(FATAL_ERROR "The headers of nlohmann_json are missing: install nlohmann-json3-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/library-headers)
file(CREATE_LINK ${KORVANE_NLOHMANN_HEADERS}/nlohmann ${CMAKE_BINARY_DIR}/library-headers/nlohmann
     SYMBOLIC)
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/library-headers)
endif()
")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake
     "set(PACKAGE_VERSION 3)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
")

set(KORVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${KORVANE_SITE_DIR})

add_subdirectory(engine)
add_subdirectory(platform)
add_subdirectory(frontend)
add_subdirectory(web)
add_subdirectory(bench/web)

option(KORVANE_BROWSER_TESTS "Build the page's tests, played in Chromium" ON)
if(KORVANE_BROWSER_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
