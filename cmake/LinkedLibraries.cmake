include(${CMAKE_CURRENT_LIST_DIR}/Reachable.cmake)

# The project's libraries a target links directly.
function(zorvandel_direct_libraries target result)
  get_target_property(direct ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(libraries "")
  foreach(library IN LISTS direct interface)
    if(library MATCHES "^zorvandel_" AND TARGET ${library})
      list(APPEND libraries ${library})
    endif()
  endforeach()
  set(${result} ${libraries} PARENT_SCOPE)
endfunction()

# zorvandel_linked_libraries(TARGET RESULT): the project's libraries that TARGET links, directly or
# through another, as a comma-separated list (a CMake list would split a test's command line).
function(zorvandel_linked_libraries target result)
  zorvandel_reachable(reached ${target} zorvandel_direct_libraries)
  list(JOIN reached "," joined)
  set(${result} ${joined} PARENT_SCOPE)
endfunction()
