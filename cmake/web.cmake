# The browser build (WebAssembly): configured with emcmake by scripts/web.sh, against the
# static libraries scripts/web-deps.sh built. No tests or benchmarks are built here.
set(PULPORA_WEB_DEPS "" CACHE PATH "prefix of the libraries built by scripts/web-deps.sh")
option(PULPORA_WEB_TEST_HOOKS "Expose the game's state to the page (browser tests only)" OFF)
if(NOT PULPORA_WEB_DEPS)
  message(FATAL_ERROR "set PULPORA_WEB_DEPS to the prefix printed by scripts/web-deps.sh")
endif()
set(DEPS ${PULPORA_WEB_DEPS})

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/state/*.cpp src/stores/*.cpp src/farm/*.cpp src/city/*.cpp src/frontend/*.cpp
  src/tutorials/*.cpp src/ads/*.cpp src/audio/*.cpp src/scenes/*.cpp)
include(cmake/catalogues.cmake)
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# fontconfig is not there: the fonts are packed with the page.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/font_finder\\.cpp$")
# The desktop's command line (main.cpp, app.cpp) has no place in a page.
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|app)\\.cpp$")

add_executable(pulpora ${ENGINE_SOURCES} ${GAME_SOURCES} ${PLATFORM_SOURCES} ${APP_SOURCES})
set_target_properties(pulpora PROPERTIES OUTPUT_NAME pulpora SUFFIX ".js")
target_include_directories(pulpora PRIVATE src ${CMAKE_SOURCE_DIR}/web/compat ${DEPS}/include ${DEPS}/include/SDL2 ${DEPS}/include/freetype2)
# nlohmann's JSON (header-only) reads the scene files: its folder alone, never the host's
# whole /usr/include.
find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/nlohmann-include")
file(CREATE_LINK "${NLOHMANN_JSON_HEADERS}/nlohmann" "${CMAKE_BINARY_DIR}/nlohmann-include/nlohmann" SYMBOLIC)
target_include_directories(pulpora PRIVATE ${CMAKE_BINARY_DIR}/nlohmann-include)
target_compile_definitions(pulpora PRIVATE PULPORA_VERSION="${PROJECT_VERSION}" PULPORA_ASSET_DIR="/assets")
if(PULPORA_WEB_TEST_HOOKS)
  target_compile_definitions(pulpora PRIVATE PULPORA_WEB_TEST_HOOKS=1)
endif()
# The coroutine names come from std::experimental in this toolchain (web/compat).
# -flto: the game and the libraries (bitcode from scripts/web-deps.sh) are optimised as one.
target_compile_options(pulpora PRIVATE -Oz -flto -Wno-deprecated-experimental-coroutine)
target_link_libraries(pulpora PRIVATE
  ${DEPS}/lib/libSDL2_ttf.a ${DEPS}/lib/libSDL2_image.a ${DEPS}/lib/libSDL2.a
  ${DEPS}/lib/libfreetype.a ${DEPS}/lib/libpng16.a ${DEPS}/lib/libz.a ${DEPS}/lib/libfribidi.a
  ${DEPS}/lib/libsqlite3.a)
# The fonts are cut down to what the game shows (scripts/web-fonts.sh).
set(FONT_DIR /usr/share/fonts/truetype/noto)
set(WEB_FONTS NotoSans-Regular.ttf NotoSans-Bold.ttf NotoNaskhArabic-Regular.ttf NotoNaskhArabic-Bold.ttf)
set(WEB_FONT_SOURCES "")
set(WEB_FONT_OUTPUTS "")
set(WEB_FONT_PRELOADS "")
foreach(font ${WEB_FONTS})
  list(APPEND WEB_FONT_SOURCES ${FONT_DIR}/${font})
  list(APPEND WEB_FONT_OUTPUTS ${CMAKE_BINARY_DIR}/fonts/${font})
  list(APPEND WEB_FONT_PRELOADS "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/${font}@/fonts/${font}")
endforeach()
file(GLOB_RECURSE WEB_TEXTS CONFIGURE_DEPENDS src/*.cpp src/*.h po/*)
add_custom_command(OUTPUT ${WEB_FONT_OUTPUTS}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-fonts.sh ${CMAKE_BINARY_DIR}/fonts ${WEB_FONT_SOURCES}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts.sh ${WEB_FONT_SOURCES} ${WEB_TEXTS}
  COMMENT "Cutting the fonts down to the game's letters")
add_custom_target(web-fonts DEPENDS ${WEB_FONT_OUTPUTS})
add_dependencies(pulpora web-fonts)
# Two packages: the first holds what the main menu shows, so that the page starts early;
# the second, the other scenes' pictures, arrives while the menu plays (scripts/web-split.sh).
set(WEB_PACKS ${CMAKE_BINARY_DIR}/packs)
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS assets/*)
file(GLOB WEB_MENU_SNAPSHOTS CONFIGURE_DEPENDS tests/snapshots/scenes/menu*.txt)
add_custom_command(OUTPUT ${WEB_PACKS}/stamp
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-split.sh ${WEB_PACKS} ${CMAKE_SOURCE_DIR}/assets ${WEB_MENU_SNAPSHOTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-split.sh ${WEB_ASSETS} ${WEB_MENU_SNAPSHOTS}
  COMMENT "Sorting the assets into the page's two packages")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pulpora-more.data ${CMAKE_BINARY_DIR}/pulpora-more.js
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py pulpora-more.data
    --preload ${WEB_PACKS}/more/assets@/assets --js-output=pulpora-more.js --no-node
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${WEB_PACKS}/stamp
  COMMENT "Packing the second package")
add_custom_target(web-packs DEPENDS ${WEB_PACKS}/stamp ${CMAKE_BINARY_DIR}/pulpora-more.data)
add_dependencies(pulpora web-packs)
set(WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/library-pixel-ratio.js ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/scripts/web-pack.sh
  ${CMAKE_SOURCE_DIR}/assets/icon/pulpora.svg ${WEB_PACKS}/stamp ${CMAKE_BINARY_DIR}/pulpora-more.data)
set_target_properties(pulpora PROPERTIES LINK_DEPENDS "${WEB_PAGE_FILES};${WEB_FONT_OUTPUTS}")
target_link_options(pulpora PRIVATE
  -Oz -flto -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap']"
  # SDL's audio resume on the first touch needs these from the JS library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library-pixel-ratio.js"
  "SHELL:--preload-file ${WEB_PACKS}/first/assets@/assets"
  ${WEB_FONT_PRELOADS})
# The page around the game: icons, manifest, service worker, compressed copies.
add_custom_command(TARGET pulpora POST_BUILD
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-pack.sh $<TARGET_FILE_DIR:pulpora>)
