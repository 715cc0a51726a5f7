# The web build: Emscripten's own toolchain, finding the libraries in the cache that
# scripts/web/deps.sh fills (build/web-deps/prefix, or GAME_WEB_DEPS).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{GAME_WEB_DEPS})
  set(GAME_WEB_PREFIX "$ENV{GAME_WEB_DEPS}/prefix")
else()
  set(GAME_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix")
endif()
cmake_path(NORMAL_PATH GAME_WEB_PREFIX)
if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are not built in ${GAME_WEB_PREFIX}: run scripts/web/deps.sh")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${GAME_WEB_PREFIX}")
# pkg-config must read only the web libraries' files, never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} "${GAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The project links its own libraries whole (cmake/Warnings.cmake); CMake knows no way to say so
# for Emscripten, whose linker takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# What Emscripten's C++ library (libc++ 13) still lacks of the C++20 the game uses, filled in
# ahead of its own headers (cmake/web-compat). Its coroutines live in std::experimental, which its
# compiler (clang 14) warns of at every coroutine.
string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${CMAKE_CURRENT_LIST_DIR}/web-compat"
                                   " -Wno-deprecated-experimental-coroutine")

# The game throws and catches (bad scene files, bad flags): Emscripten leaves that out unless told.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions")
