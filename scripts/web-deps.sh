#!/usr/bin/env bash
# Builds the C libraries the browser build links, from Debian 12's own source packages,
# with Emscripten. The results are kept in a cache folder, so a second run does nothing.
#   scripts/web-deps.sh            builds what is missing, prints the prefix
# The prefix is $PULPORA_WEB_DEPS, or $XDG_CACHE_HOME/pulpora/web-deps-<pins>.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Debian 12 versions; apt-get source fetches exactly these.
pins=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "fribidi=1.0.8-2.1"
  "sqlite3=3.40.1-2+deb12u2"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
)
# How the libraries are built: small over fast, since every byte goes over a phone's
# network (the game's own code is built the same way). A change here makes a new prefix.
# The objects are LLVM bitcode (-flto): the game's link optimises them with its own code
# and keeps only what it reaches.
opt="-Oz -flto"
# The save is one WITHOUT ROWID table read and written by a handful of statements, renamed
# once by a migration, checked with quick_check, kept in WAL mode and versioned with
# user_version and application_id; everything else SQLite can do stays out.
sqlite_omit="-DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE
  -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE
  -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_DEFAULT_MEMSTATUS=0
  -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_AUTOINCREMENT
  -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_CHECK -DSQLITE_OMIT_CTE
  -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_INCRBLOB
  -DSQLITE_OMIT_LOCALTIME -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIEW
  -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_UPSERT -DSQLITE_OMIT_GENERATED_COLUMNS
  -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_SCHEMA_PRAGMAS -DSQLITE_OMIT_FLAG_PRAGMAS
  -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_TRACE
  -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_DESERIALIZE -DSQLITE_OMIT_AUTOMATIC_INDEX
  -DSQLITE_OMIT_LIKE_OPTIMIZATION -DSQLITE_OMIT_BETWEEN_OPTIMIZATION -DSQLITE_OMIT_OR_OPTIMIZATION
  -DSQLITE_OMIT_XFER_OPT -DSQLITE_UNTESTABLE"
# A page has no use for joysticks (and their big table of controller mappings), haptics,
# sensors or battery state, nor for the audio and video drivers that only an environment
# variable picks (disk, dummy, offscreen). No YUV textures and no RLE surfaces either.
# The page draws through WebGL: SDL's software renderer stays out, and so do the surface
# copies of palette, 16-bit and under-8-bit pixels; blended copies of the game's 32-bit
# surfaces take SDL's generated ones.
sdl_off="-DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF"
sdl_flags="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0
  -DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_N_RGB565=0"
# FreeType reads the page's own fonts only: unhinted TrueType outlines (scripts/web-fonts.sh),
# drawn anti-aliased with the auto-hinter. The other font formats, the bytecode interpreter
# those fonts never run, variations, embedded bitmaps, colour layers, SVG glyphs, glyph
# names, WOFF and compressed streams stay out.
ft_modules="autofit_module_class:FT_Module_Class tt_driver_class:FT_Driver_ClassRec
  sfnt_module_class:FT_Module_Class ft_smooth_renderer_class:FT_Renderer_Class"
ft_off="FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
  TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES
  TT_CONFIG_OPTION_SFNT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING
  TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK AF_CONFIG_OPTION_INDIC"
tag=$(printf '%s\n' "${pins[@]}" "$opt" $sqlite_omit $sdl_off $sdl_flags $ft_modules $ft_off |
  sha1sum | cut -c1-10)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pulpora
prefix=${PULPORA_WEB_DEPS:-$cache/web-deps-$tag}
jobs=${PULPORA_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs


log() { echo "web-deps: $*" >&2; }

# Sources need a deb-src line for the mirror apt already uses.
ensure_sources() {
  if apt-get source --help >/dev/null 2>&1 && apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then return; fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local list=/etc/apt/sources.list.d/pulpora-deb-src.sources
  log "adding deb-src lines for Debian's own mirror ($list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/pulpora-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# fetch <package> <version>: unpacks the source into $src/<package> (once).
fetch() {
  local pkg=$1 ver=$2 dir="$src/$1"
  [ -d "$dir" ] && return
  mkdir -p "$src/dl-$pkg"
  (cd "$src/dl-$pkg" && apt-get source -qq --download-only "$pkg=$ver" 2>&1 | grep -v unsandboxed >&2 || true)
  local orig
  orig=$(ls "$src/dl-$pkg"/*.orig.tar.* | grep -vE '\.asc$|orig-' | head -1)
  mkdir -p "$dir"
  tar xf "$orig" -C "$dir" --strip-components=1
}

done_mark() { [ -f "$prefix/.built-$1" ]; }
mark() { touch "$prefix/.built-$1"; }

cmake_lib() {  # cmake_lib <name> <source dir> [cmake args...]
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$src/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$src/build-$name" -j "$jobs" >/dev/null
  cmake --install "$src/build-$name" >/dev/null
}

main() {
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; return; fi
  command -v emcc >/dev/null || { log "emcc is missing: run scripts/install-deps.sh --web"; exit 1; }
  ensure_sources
  mkdir -p "$prefix"
  src="$prefix/src"
  mkdir -p "$src"
  local p name ver
  for p in "${pins[@]}"; do name=${p%%=*}; ver=${p#*=}; fetch "$name" "$ver"; done

  if ! done_mark zlib; then
    log "zlib"
    (cd "$src/zlib" && CFLAGS="$opt" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
      emmake make -s -j "$jobs" libz.a >/dev/null && emmake make -s install >/dev/null)
    mark zlib
  fi
  if ! done_mark png; then
    log "libpng"
    cmake_lib png "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_ARM_NEON=off
    mark png
  fi
  if ! done_mark freetype; then
    log "freetype"
    local config="$src/freetype/include/freetype/config" m option
    for m in $ft_modules; do echo "FT_USE_MODULE( ${m#*:}, ${m%%:*} )"; done > "$config/ftmodule.h"
    for option in $ft_off; do
      sed -i -E "s|^#define ${option}( .*)?\$|/* #undef ${option} */|" "$config/ftoption.h"
    done
    cmake_lib freetype "$src/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
      -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
    mark freetype
  fi
  if ! done_mark fribidi; then
    log "fribidi"
    # Its character tables ship pre-generated; only the configured headers come from configure.
    (cd "$src/fribidi" && rm -rf build-conf && mkdir build-conf && cd build-conf &&
      ../configure --quiet --disable-shared >/dev/null)
    local f objs=()
    mkdir -p "$src/build-fribidi" "$prefix/include/fribidi"
    for f in "$src"/fribidi/lib/*.c; do
      emcc $opt -w -DHAVE_CONFIG_H -I"$src/fribidi/build-conf" -I"$src/fribidi/build-conf/lib" -I"$src/fribidi/lib" \
        -c "$f" -o "$src/build-fribidi/$(basename "$f" .c).o"
      objs+=("$src/build-fribidi/$(basename "$f" .c).o")
    done
    emar rcs "$prefix/lib/libfribidi.a" "${objs[@]}"
    cp "$src"/fribidi/lib/fribidi*.h "$src"/fribidi/build-conf/lib/fribidi-config.h "$prefix/include/fribidi/"
    [ -f "$src/fribidi/build-conf/lib/fribidi-unicode-version.h" ] &&
      cp "$src/fribidi/build-conf/lib/fribidi-unicode-version.h" "$prefix/include/fribidi/"
    mark fribidi
  fi
  if ! done_mark sqlite; then
    log "sqlite"
    # shellcheck disable=SC2086 # the options are words
    (cd "$src/sqlite3" && mkdir -p build-web && cd build-web &&
      CFLAGS="$opt $(echo $sqlite_omit)" emconfigure ../configure --quiet --host=wasm32-unknown-emscripten --disable-shared --enable-static --disable-tcl --disable-readline --disable-math \
        --disable-threadsafe --disable-load-extension --prefix="$prefix" >/dev/null &&
      emmake make -s -j "$jobs" libsqlite3.la >/dev/null)
    cp "$src/sqlite3/build-web/.libs/libsqlite3.a" "$prefix/lib/"
    cp "$src/sqlite3/build-web/sqlite3.h" "$prefix/include/"
    mark sqlite
  fi
  if ! done_mark sdl2; then
    log "SDL2"
    # shellcheck disable=SC2086 # the options are words
    cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
      -DSDL_THREADS=OFF $sdl_off -DCMAKE_C_FLAGS="$(echo $sdl_flags)"
    mark sdl2
  fi
  if ! done_mark ttf; then
    log "SDL2_ttf"
    cmake_lib ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
      -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
      -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
    mark ttf
  fi
  if ! done_mark image; then
    log "SDL2_image"
    cmake_lib image "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
      -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
      -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
      -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
      -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
      -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
    mark image
  fi
  touch "$prefix/.complete"
  echo "$prefix"
}
main "$@"
