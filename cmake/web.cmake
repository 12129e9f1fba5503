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
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# fontconfig is not there: the fonts are packed with the page.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/font_finder\\.cpp$")
# The desktop's command line (main.cpp, app.cpp) has no place in a page.
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|app)\\.cpp$")

add_executable(pulpora ${ENGINE_SOURCES} ${GAME_SOURCES} ${PLATFORM_SOURCES} ${APP_SOURCES})
set_target_properties(pulpora PROPERTIES OUTPUT_NAME pulpora SUFFIX ".js")
target_include_directories(pulpora PRIVATE src ${CMAKE_SOURCE_DIR}/web/compat ${DEPS}/include ${DEPS}/include/SDL2 ${DEPS}/include/freetype2)
target_compile_definitions(pulpora PRIVATE PULPORA_VERSION="${PROJECT_VERSION}" PULPORA_ASSET_DIR="/assets")
if(PULPORA_WEB_TEST_HOOKS)
  target_compile_definitions(pulpora PRIVATE PULPORA_WEB_TEST_HOOKS=1)
endif()
# The coroutine names come from std::experimental in this toolchain (web/compat).
target_compile_options(pulpora PRIVATE -O2 -Wno-deprecated-experimental-coroutine)
target_link_libraries(pulpora PRIVATE
  ${DEPS}/lib/libSDL2_ttf.a ${DEPS}/lib/libSDL2_image.a ${DEPS}/lib/libSDL2_mixer.a ${DEPS}/lib/libSDL2.a
  ${DEPS}/lib/libfreetype.a ${DEPS}/lib/libpng16.a ${DEPS}/lib/libz.a ${DEPS}/lib/libfribidi.a
  ${DEPS}/lib/libsqlite3.a)
set(FONT_DIR /usr/share/fonts/truetype/noto)
target_link_options(pulpora PRIVATE
  -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap']"
  # SDL's audio resume on the first touch needs these from the JS library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FONT_DIR}/NotoSans-Regular.ttf@/fonts/NotoSans-Regular.ttf"
  "SHELL:--preload-file ${FONT_DIR}/NotoSans-Bold.ttf@/fonts/NotoSans-Bold.ttf"
  "SHELL:--preload-file ${FONT_DIR}/NotoNaskhArabic-Regular.ttf@/fonts/NotoNaskhArabic-Regular.ttf"
  "SHELL:--preload-file ${FONT_DIR}/NotoNaskhArabic-Bold.ttf@/fonts/NotoNaskhArabic-Bold.ttf")
add_custom_command(TARGET pulpora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html $<TARGET_FILE_DIR:pulpora>/index.html)
