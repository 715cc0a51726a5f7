# The layers of the project: every library, lowest first, with the project libraries it builds on.
# This table is the one statement of the layers; the README and the design notes point here.
#
# - A library lives in the folder its name gives, and a folder holds one library:
#   platform_X in src/platform/X, game_X in src/X.
# - It links the libraries its line names (game_library reads them from here; outside libraries
#   such as Bullet or SDL2 are named where the library is built).
# - Its files include headers of its own folder and of the libraries it builds on, directly or
#   through them, and of no others: the test layers.includes_follow_the_table checks every
#   #include under src/ (cmake/CheckLayers.cmake).
# - A line names only libraries above it, so no two folders can use each other.
#
# Some edges carry no #include: the app links the libraries whose behaviour types the scenes
# name, so that they register themselves.
set(GAME_LAYERS
  "platform_engine:"
  "platform_device: platform_engine"
  "platform_settings:"
  "platform_input:"
  "platform_graphics: platform_engine"
  "platform_tween: platform_engine platform_graphics"
  "platform_physics: platform_engine"
  "platform_audio: platform_engine"
  "platform_anim: platform_engine"
  "platform_weapons: platform_engine platform_graphics platform_physics platform_audio"
  "platform_ui: platform_engine platform_graphics"
  "platform_minimap: platform_engine"
  "platform_nav: platform_engine platform_physics"
  "platform_kits: platform_anim platform_audio platform_engine platform_nav platform_physics
                 platform_tween"
  "platform_path: platform_engine"
  "platform_data: platform_engine"
  "platform_ads_sdk: platform_engine platform_device"

  "game_core: platform_engine platform_input platform_settings"
  "game_ads: platform_ads_sdk platform_device platform_engine platform_ui"
  "game_menus: game_ads game_core platform_anim platform_audio platform_device platform_engine
               platform_graphics platform_input platform_settings platform_ui"
  "game_arms: game_core platform_anim platform_engine platform_input platform_tween platform_ui
              platform_weapons"
  "game_enemies: game_core platform_anim platform_engine platform_nav platform_path
                 platform_settings platform_tween platform_weapons"
  "game_level: game_ads game_arms game_core game_enemies game_menus platform_audio
               platform_device platform_engine platform_input platform_minimap platform_physics
               platform_ui platform_weapons"
  "game_camera: game_arms game_core platform_engine platform_graphics platform_input
                platform_physics platform_tween platform_ui"
  "game_hero: game_arms game_camera game_core game_level game_menus platform_anim platform_audio
              platform_engine platform_graphics platform_input platform_minimap platform_physics
              platform_tween platform_ui platform_weapons"
  "game_effects: platform_engine platform_graphics platform_tween"
  "game_render: game_ads platform_ads_sdk platform_anim platform_engine platform_graphics
                platform_minimap platform_physics platform_ui platform_weapons"
  "game_app: game_ads game_arms game_camera game_core game_effects game_enemies game_hero
             game_level game_menus platform_ads_sdk platform_audio platform_data platform_device
             platform_graphics platform_input platform_kits platform_minimap platform_nav
             platform_path platform_physics platform_settings platform_ui platform_weapons"
  "game_desktop: game_app game_render")

include(${CMAKE_CURRENT_LIST_DIR}/LayerLookup.cmake)
