# Run as a script with the arguments of CheckLayers.cmake, SOURCE_DIR naming tests/data/layers: a
# tree that breaks each rule once. Fails unless the check fails and names every fault.
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DGAME_LINKS=${GAME_LINKS}
    -DQT_GUI_HEADERS=${QT_GUI_HEADERS}
    -DQT_WIDGETS_HEADERS=${QT_WIDGETS_HEADERS} -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layers check passed a tree that breaks every rule:\n${output}")
endif()

set(expected
  "Stray.h lies outside every library's folder"
  "game/board/Drawing.h (game) includes game_window/Window.h (game_window); game may include itself and"
  "game/board/Drawing.h (game) includes <QWidget> of Qt Widgets, which game must not load"
  "base_reading/io/Picture.h (base_reading) includes <QImage> of Qt Gui, which base_reading must not"
  "game_window/Window.h includes \"game/board/Missing.h\", which is no file under src/"
  "game/board/ includes itself through other folders: a cycle"
  "game/round/ includes itself through other folders: a cycle"
  "the game links zorvandel_spreadsheets, which only the other programs need")
# CMake wraps long lines of a script's error; the report is read as one line of words.
string(REGEX REPLACE "[ \n]+" " " report "${report}")
foreach(fault IN LISTS expected)
  string(FIND "${report}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layers check missed: ${fault}\nIts report: ${report}")
  endif()
endforeach()
message(STATUS "The layers check names every fault of the broken tree")
