# Every target of the project gets the same warnings; CI turns them into errors.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  # GCC 12 takes std::string's operator+ with a literal for an overlapping copy once it inlines
  # at -O2 (a false alarm, gone in GCC 13); it would fail the release build over correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The web build's clang 14 takes a coroutine that starts the next one for endless recursion.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of the project: sources under src/, headers included as "folder/File.h". It builds on
# the project libraries its line of the layer table names (cmake/Layers.cmake) and sits in the
# folder its name gives; LIBS are the outside libraries it links.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  game_layer_folder(${name} folder)
  if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/src/${folder}")
    message(FATAL_ERROR "${name} belongs in src/${folder}, not ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    if(lib MATCHES "^(game|platform)_")
      message(FATAL_ERROR "${name}: ${lib} is a project library; name it in cmake/Layers.cmake")
    endif()
  endforeach()
  game_layer_deps(${name} deps)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  game_link(${name} PUBLIC ${deps})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  game_warnings(${name})
endfunction()

# Links a target with libraries, the project's own whole: behaviour types register themselves
# from their own source files, which nothing else refers to, so a linker taking only the object
# files it needs would leave them out. Every use of a project library must go through here, as
# CMake refuses one library linked both whole and not. The project's libraries are known by
# their names, so a library may name one that a later folder defines.
function(game_link target scope)
  set(items)
  foreach(dep ${ARGN})
    if(dep MATCHES "^(game|platform)_")
      set(dep "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endif()
    list(APPEND items ${dep})
  endforeach()
  target_link_libraries(${target} ${scope} ${items})
endfunction()
