# A small layer table for the check's own test: game_loop names a library that has no line.
set(GAME_LAYERS
  "platform_engine:"
  "game_core: platform_engine"
  "game_level: game_core"
  "game_loop: game_level game_ghost")
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/LayerLookup.cmake)
