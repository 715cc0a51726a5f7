# Every target of the project gets the same warnings; CI turns them into errors.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor)
  # GCC 12 takes std::string's operator+ with a literal for an overlapping copy once it inlines
  # at -O2 (a false alarm, gone in GCC 13); it would fail the release build over correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of the project: sources under src/, headers included as "folder/File.h".
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  game_link(${name} PUBLIC ${ARG_DEPS})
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
