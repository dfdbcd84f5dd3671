# Run as a script:
#   cmake -DSOURCE_DIR=src -DGAME_LINKS=… -DQT_GUI_HEADERS=… -DQT_WIDGETS_HEADERS=… -P CheckLayers.cmake
# Every library lives in a folder of its own under SOURCE_DIR, named as the library is without
# its prefix, so a file's folder says its library. The check fails when a file
#   - lies outside every library's folder,
#   - includes a project header of a library that its own does not stand on, or one that is no
#     file of the project,
#   - includes a Qt header of a module its library must not load (the Qt Core libraries stand on
#     nothing that needs Qt Gui, so that a program linking only them never loads it; nothing
#     below the two windows needs Qt Widgets),
# when folders include each other in a cycle, and when the game's program links a library that
# only the other programs need (GAME_LINKS: the project's libraries it links, comma-separated).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Reachable.cmake)

set(libraries rtf_core rtf base_reading question_base spreadsheets game desktop game_window editor phones)
# The libraries each library may include besides itself.
set(stands_on_rtf_core "")
set(stands_on_rtf rtf_core)
set(stands_on_base_reading rtf_core)
set(stands_on_question_base base_reading rtf rtf_core)
set(stands_on_spreadsheets question_base base_reading rtf rtf_core)
set(stands_on_game question_base base_reading rtf rtf_core)
set(stands_on_desktop base_reading)
set(stands_on_game_window game desktop question_base base_reading rtf rtf_core)
set(stands_on_editor spreadsheets desktop question_base base_reading rtf rtf_core)
set(stands_on_phones game_window game desktop question_base base_reading rtf rtf_core)
# The Qt modules above Qt Core that each library may use.
set(qt_modules_rtf_core "")
set(qt_modules_rtf Gui)
set(qt_modules_base_reading "")
set(qt_modules_question_base Gui)
set(qt_modules_spreadsheets Gui)
set(qt_modules_game Gui)
set(qt_modules_desktop Gui Widgets)
set(qt_modules_game_window Gui Widgets)
set(qt_modules_editor Gui Widgets)
set(qt_modules_phones Gui Widgets)
# What the game's program, which plays the game and nothing else, must not link.
set(game_must_not_link zorvandel_spreadsheets zorvandel_editor zorvandel_phones)
set(QT_Gui_HEADERS ${QT_GUI_HEADERS})
set(QT_Widgets_HEADERS ${QT_WIDGETS_HEADERS})

set(failures "")
set(folders "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" library "${file}")
  if(NOT library IN_LIST libraries OR file STREQUAL library)
    string(APPEND failures "  ${file} lies outside every library's folder\n")
    continue()
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  list(APPEND folders ${folder})

  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include [\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include <([^>]+)>")
      # Qt's own headers are named after their class, with no suffix: <QImage>, <QWidget>.
      set(header ${CMAKE_MATCH_1})
      foreach(module IN ITEMS Gui Widgets)
        if(EXISTS ${QT_${module}_HEADERS}/${header} AND NOT module IN_LIST qt_modules_${library})
          string(APPEND failures "  ${file} (${library}) includes <${header}> of Qt ${module}, "
            "which ${library} must not load\n")
        endif()
      endforeach()
      continue()
    endif()
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/${header})
      string(APPEND failures "  ${file} includes \"${header}\", which is no file under src/\n")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" other "${header}")
    if(NOT other STREQUAL library AND NOT other IN_LIST stands_on_${library})
      if(stands_on_${library})
        string(REPLACE ";" ", " allowed "${stands_on_${library}}")
        set(allowed "itself and ${allowed}")
      else()
        set(allowed "only itself")
      endif()
      string(APPEND failures
        "  ${file} (${library}) includes ${header} (${other}); ${library} may include ${allowed}\n")
    endif()
    get_filename_component(header_folder ${header} DIRECTORY)
    if(NOT header_folder STREQUAL folder)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND includes_${key} ${header_folder})
      list(REMOVE_DUPLICATES includes_${key})
    endif()
  endforeach()
endforeach()

# A folder reaches every folder its files include, and whatever those reach; a folder that
# reaches itself is on a cycle.
function(zorvandel_included_folders folder result)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(${result} ${includes_${key}} PARENT_SCOPE)
endfunction()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  zorvandel_reachable(reached ${folder} zorvandel_included_folders)
  if(folder IN_LIST reached)
    string(APPEND failures "  ${folder}/ includes itself through other folders: a cycle\n")
  endif()
endforeach()

string(REPLACE "," ";" game_links "${GAME_LINKS}")
foreach(library IN LISTS game_must_not_link)
  if(library IN_LIST game_links)
    string(APPEND failures "  the game links ${library}, which only the other programs need\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Layer order broken:\n${failures}")
endif()
message(STATUS "Every include keeps the layer order, and no folders include each other in a cycle")
