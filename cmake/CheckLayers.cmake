# Run as a script: cmake -DSOURCE_DIR=src -DLISTS=layers.cmake -P CheckLayers.cmake
# Fails when a file includes a project header of a layer that its own layer does not stand on,
# includes one that no layer lists, or is listed in two layers. The Qt Core layers (RTF_CORE,
# RULES_CORE) stand on nothing that needs Qt Gui, so that a program linking only them never loads
# it; the game's window (UI) and the editor (EDITOR) both stand on the rules and never include
# each other.
cmake_minimum_required(VERSION 3.25)
include(${LISTS})

set(layers RTF_CORE RTF RULES_CORE RULES UI EDITOR)
# The layers each layer may include besides itself.
set(stands_on_RTF_CORE "")
set(stands_on_RTF RTF_CORE)
set(stands_on_RULES_CORE RTF_CORE)
set(stands_on_RULES RULES_CORE RTF RTF_CORE)
set(stands_on_UI RULES RULES_CORE RTF RTF_CORE)
set(stands_on_EDITOR RULES RULES_CORE RTF RTF_CORE)

set(failures "")
foreach(layer IN LISTS layers)
  foreach(file IN LISTS ZORVANDEL_${layer}_SOURCES)
    if(DEFINED layer_of_${file})
      string(APPEND failures "  ${file} is listed in both ${layer_of_${file}} and ${layer}\n")
    endif()
    set(layer_of_${file} ${layer})
  endforeach()
endforeach()

foreach(layer IN LISTS layers)
  foreach(file IN LISTS ZORVANDEL_${layer}_SOURCES)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT DEFINED layer_of_${header})
        string(APPEND failures "  ${file} includes ${header}, which no layer lists\n")
        continue()
      endif()
      set(other ${layer_of_${header}})
      if(NOT other STREQUAL layer AND NOT other IN_LIST stands_on_${layer})
        if(stands_on_${layer})
          string(REPLACE ";" ", " allowed "${stands_on_${layer}}")
          set(allowed "itself and ${allowed}")
        else()
          set(allowed "only itself")
        endif()
        string(APPEND failures
          "  ${file} (${layer}) includes ${header} (${other}); ${layer} may include ${allowed}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layer order broken:\n${failures}")
endif()
message(STATUS "Every include keeps the layer order")
