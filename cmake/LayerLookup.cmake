# Reading the layer table (GAME_LAYERS, set by cmake/Layers.cmake or a test's own table).

# The libraries of the table, in its order.
function(game_layer_names out)
  set(names)
  foreach(line IN LISTS GAME_LAYERS)
    string(REGEX MATCH "^[a-z_]+" name "${line}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The libraries NAME's line names; fails if NAME has no line.
function(game_layer_deps name out)
  foreach(line IN LISTS GAME_LAYERS)
    if(line MATCHES "^${name}:(.*)$")
      string(STRIP "${CMAKE_MATCH_1}" deps)
      string(REGEX REPLACE "[ \t\n]+" ";" deps "${deps}")
      set(${out} ${deps} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} has no line in the layer table (cmake/Layers.cmake)")
endfunction()

# The folder under src/ that holds library NAME.
function(game_layer_folder name out)
  if(name MATCHES "^platform_(.+)$")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(name MATCHES "^game_(.+)$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${name}: a library's name starts with platform_ or game_")
  endif()
endfunction()
