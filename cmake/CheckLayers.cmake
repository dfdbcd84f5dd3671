# Run as a script: cmake -DSOURCE_DIR=src -DLISTS=layers.cmake -P CheckLayers.cmake
# Fails when a file includes a project header that belongs to a higher layer than its own, or
# includes one that no layer lists.
include(${LISTS})

set(layers RTF RULES UI)
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  foreach(file IN LISTS ZORVANDEL_${layer}_SOURCES)
    set(rank_of_${file} ${rank})
  endforeach()
endforeach()

set(failures "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  foreach(file IN LISTS ZORVANDEL_${layer}_SOURCES)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT DEFINED rank_of_${header})
        string(APPEND failures "  ${file} includes ${header}, which no layer lists\n")
      elseif(rank_of_${header} GREATER rank)
        list(GET layers ${rank_of_${header}} upper)
        string(APPEND failures "  ${file} (${layer}) includes ${header} (${upper})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layer order broken:\n${failures}")
endif()
message(STATUS "Every include keeps the layer order")
