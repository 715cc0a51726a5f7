# Fails, naming each file and line, when a file under PLATFORM_DIR includes game code: the
# platform layer never depends on the game.
#   cmake -DPLATFORM_DIR=src/platform -P cmake/CheckPlatformIncludes.cmake
if(NOT IS_DIRECTORY "${PLATFORM_DIR}")
  message(FATAL_ERROR "PLATFORM_DIR is not a folder: '${PLATFORM_DIR}'")
endif()

set(game_folders core level menus hero camera enemies ads effects app render)
list(JOIN game_folders "|" game_folder)
# "core/X.h", <core/X.h>, "src/core/X.h" and "../../core/X.h" alike.
set(game_include "^[ \t]*#[ \t]*include[ \t]*[\"<](src/|(\\.\\./)+)?(${game_folder})/")

file(GLOB_RECURSE sources LIST_DIRECTORIES false "${PLATFORM_DIR}/*")
list(SORT sources)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "${game_include}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The platform layer includes game code:${found}")
endif()
