# Run as a script: cmake -DPROGRAM=path -DFORBIDDEN=regex -P CheckLoadedLibraries.cmake
# Fails when the program needs a shared library whose file name matches the expression, either
# itself or through another library it needs: the dynamic loader would load that one too.
cmake_minimum_required(VERSION 3.25)

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAM}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
  message(FATAL_ERROR "${PROGRAM} needs libraries that cannot be found: ${unresolved}")
endif()

set(failures "")
foreach(library IN LISTS resolved)
  get_filename_component(name ${library} NAME)
  if(name MATCHES "${FORBIDDEN}")
    string(APPEND failures "  ${library}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${PROGRAM} loads libraries it must not:\n${failures}")
endif()
list(LENGTH resolved count)
message(STATUS "${PROGRAM} loads ${count} libraries, none of them forbidden")
