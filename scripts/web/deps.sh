#!/usr/bin/env bash
# Builds the libraries of the web version once, with Debian's Emscripten, into a cache folder
# (build/web-deps/, or GAME_WEB_DEPS): Debian's sources of SDL2, Bullet, Recast/Detour, SQLite and
# Dear ImGui, and the header libraries from the desktop build's Debian packages. A library already
# built is kept, so running it again costs nothing. The `web` CMake preset finds them there.
set -euo pipefail
source "$(dirname "$0")/../setup.sh"

WEB_DEPS="${GAME_WEB_DEPS:-$GAME_ROOT/build/web-deps}"
PREFIX="$WEB_DEPS/prefix"
SOURCES="$WEB_DEPS/sources"
BUILDS="$WEB_DEPS/builds"
STAMPS="$WEB_DEPS/done"
JOBS="${GAME_WEB_JOBS:-$(build_jobs)}"

# Debian's emscripten finds its JavaScript libraries (acorn) only through Debian's node folder,
# which this machine's Node does not search by default.
export NODE_PATH=/usr/share/nodejs

# emscripten to compile; dpkg-dev for apt-get source; tcl because SQLite's single-file source is
# generated from its tree by Tcl scripts; the headers of the header libraries and of stb.
ensure_packages emscripten dpkg-dev tcl cmake make pkg-config gcc \
  libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev

# apt-get source needs source indexes. The machine lists only binary ones: add the same mirrors
# and suites as sources in a file of their own (the machine's own lists stay untouched), and take
# it away again if apt cannot read it, so apt keeps working as before.
SOURCE_LIST=/etc/apt/sources.list.d/game-web-src.sources
ensure_source_indexes() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
    return 0
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ ! -f /etc/apt/sources.list.d/debian.sources ]; then
    echo "deps.sh: no /etc/apt/sources.list.d/debian.sources to take the mirrors from" >&2
    exit 1
  fi
  local stanzas
  stanzas="$(sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
  echo "adding source indexes for the machine's mirrors: $SOURCE_LIST"
  $sudo tee "$SOURCE_LIST" >/dev/null <<<"$stanzas"
  if ! $sudo apt-get update -qq; then
    $sudo rm -f "$SOURCE_LIST"
    $sudo apt-get update -qq || true
    echo "deps.sh: apt could not read the source indexes; $SOURCE_LIST removed again" >&2
    exit 1
  fi
}

# Unpacks Debian's source of PACKAGE (whose upstream version must start with VERSION) under
# $SOURCES and prints its folder.
fetch_source() {
  local package="$1" version="$2"
  local folder
  folder="$(find "$SOURCES" -maxdepth 1 -type d -name "${package}-${version}*" | head -n 1)"
  if [ -z "$folder" ]; then
    # Unpacked aside and moved in whole: a fetch cut short leaves nothing that looks finished.
    local partial="$SOURCES/.partial-$package"
    rm -rf "$partial"
    mkdir -p "$partial"
    (cd "$partial" && apt-get source -qq --only-source "$package") >&2
    find "$partial" -mindepth 1 -maxdepth 1 -type d -name "${package}-*" -exec mv {} "$SOURCES/" \;
    rm -rf "$partial"
    folder="$(find "$SOURCES" -maxdepth 1 -type d -name "${package}-${version}*" | head -n 1)"
  fi
  if [ -z "$folder" ]; then
    echo "deps.sh: Debian's source of $package is not version $version" >&2
    exit 1
  fi
  echo "$folder"
}

# Runs the build function NAME unless its stamp says it finished; the stamp is written last, so a
# build cut short is redone from scratch.
build_once() {
  local name="$1"
  if [ -f "$STAMPS/$name" ]; then
    return 0
  fi
  echo "building $name for the web"
  rm -rf "${BUILDS:?}/$name"
  mkdir -p "$BUILDS/$name"
  # Run in the background and waited for: a function called as an if condition would run with
  # errexit off, and a failed step would go on unnoticed.
  "build_$name" >"$BUILDS/$name.log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$BUILDS/$name.log" >&2
    echo "deps.sh: building $name failed; the whole log is $BUILDS/$name.log" >&2
    exit 1
  fi
  touch "$STAMPS/$name"
}

# A CMake project built with Emscripten's toolchain and installed into the prefix.
cmake_install() {
  local name="$1" source="$2"
  shift 2
  emcmake cmake -S "$source" -B "$BUILDS/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$BUILDS/$name" -j "$JOBS"
  cmake --install "$BUILDS/$name"
}

# SDL2 without pthreads: threads on the web need shared memory, which a plain static file server
# cannot grant (it takes cross-origin isolation headers).
build_sdl2() {
  cmake_install sdl2 "$(fetch_source libsdl2 2.26.5)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

# Only the Bullet 2 libraries the game links, in the desktop package's single precision.
build_bullet() {
  cmake_install bullet "$(fetch_source bullet 3.24)" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF
}

build_recast() {
  cmake_install recast "$(fetch_source recastnavigation 1.5.1)" \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF \
    -DRECASTNAVIGATION_STATIC=ON
}

# Debian ships SQLite's source tree, not the single-file amalgamation: generate that with the
# tree's own host tools, then compile it alone with Emscripten. No threads, and no extension
# loading (there is no dlopen for it on the web).
build_sqlite() {
  local source
  source="$(fetch_source sqlite3 3.40)"
  (cd "$BUILDS/sqlite" && "$source/configure" --disable-tcl && make -j "$JOBS" sqlite3.c)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$BUILDS/sqlite/sqlite3.c" \
    -o "$BUILDS/sqlite/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$BUILDS/sqlite/sqlite3.o"
  cp "$BUILDS/sqlite/sqlite3.h" "$source/src/sqlite3ext.h" "$PREFIX/include/"
}

# stb is header libraries whose implementations Debian builds into libstb; do the same for the
# ones Dear ImGui and the game's screenshots use.
build_stb() {
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  rm -rf "$PREFIX/include/stb"
  cp -r /usr/include/stb "$PREFIX/include/stb"
  printf '%s\n' '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb_rect_pack.h>' \
    '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' >"$BUILDS/stb/stb.c"
  emcc -O2 -I"$PREFIX/include/stb" -c "$BUILDS/stb/stb.c" -o "$BUILDS/stb/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$BUILDS/stb/stb.o"
  write_pc stb "-I\${includedir}/stb" "-L\${libdir} -lstb" ""
}

# Dear ImGui with the back ends the game uses, built as Debian's own Makefile builds it (stb's
# implementations from libstb), headers laid out as the desktop package lays them out.
build_imgui() {
  local source
  source="$(fetch_source imgui 1.86)"
  local objects=()
  local file
  for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
    backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    local object="$BUILDS/imgui/$(basename "$file" .cpp).o"
    em++ -O2 -I"$source" -I"$PREFIX/include" -I"$PREFIX/include/SDL2" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION \
      -DIMGUI_STB_RECT_PACK_FILENAME='<stb/stb_rect_pack.h>' \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION \
      -DIMGUI_STB_TRUETYPE_FILENAME='<stb/stb_truetype.h>' \
      -c "$source/$file" -o "$object" &
    objects+=("$object")
  done
  wait
  emar rcs "$PREFIX/lib/libimgui.a" "${objects[@]}"
  mkdir -p "$PREFIX/include/imgui/backends"
  cp "$source"/*.h "$PREFIX/include/imgui/"
  cp "$source"/backends/*.h "$PREFIX/include/imgui/backends/"
  write_pc imgui "-I\${includedir}/imgui" "-L\${libdir} -limgui" "stb sdl2"
}

# The header libraries: the desktop build's Debian packages hold the headers and CMake package
# files, which find their headers relative to themselves, so copies in the prefix find the copies.
build_headers() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  local folder
  for folder in glm nlohmann CLI; do
    rm -rf "$PREFIX/include/$folder"
    cp -r "/usr/include/$folder" "$PREFIX/include/$folder"
  done
  for folder in glm nlohmann_json CLI11; do
    rm -rf "$PREFIX/share/cmake/$folder"
    cp -r "/usr/share/cmake/$folder" "$PREFIX/share/cmake/$folder"
  done
}

# A pkg-config file for NAME in the prefix, as the desktop packages ship one.
write_pc() {
  local name="$1" cflags="$2" libs="$3" requires="$4"
  cat >"$PREFIX/lib/pkgconfig/$name.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for the web version
Version: 0
Requires: $requires
Libs: $libs
Cflags: $cflags
EOF
}

mkdir -p "$PREFIX" "$SOURCES" "$BUILDS" "$STAMPS"
ensure_source_indexes
for library in sdl2 bullet recast sqlite stb imgui headers; do
  build_once "$library"
done
echo "web libraries ready in $PREFIX"
