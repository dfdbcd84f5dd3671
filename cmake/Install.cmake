# An installed copy keeps the game's own layout, the program with pic/ and bases/ beside it, in
# a folder of its own; bin/ gets a relative link to it, so the whole prefix can be moved.
set(ZORVANDEL_INSTALL_DIR lib/zorvandel CACHE STRING "Folder under the prefix that holds the game with its pictures and bases")
# Lower case: the folder is named after the package, not after the CMake project.
set(ZORVANDEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zorvandel)
set(ZORVANDEL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

find_program(ZORVANDEL_GZIP gzip REQUIRED)

# Debian wants manual pages and the changelog compressed at the highest level and without a name
# or time stamp in the header, so that every build gives the same bytes. Compressed when
# configuring; an edited source configures again.
function(zorvandel_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(folder ${PROJECT_BINARY_DIR}/gzipped/${destination})
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${ZORVANDEL_GZIP} -9nc ${source} OUTPUT_FILE ${folder}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${folder}/${name}.gz DESTINATION ${destination})
endfunction()

# A command-line tool goes straight into bin/, with its manual page data/man/<target>.1.
function(zorvandel_install_tool target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  zorvandel_install_gzipped(${ZORVANDEL_DATA_DIR}/man/${target}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# A program that only another program starts goes into the libexec folder, where the other finds
# it by the same relative path from bin/ as in the build folder; it has no manual page of its own.
function(zorvandel_install_internal_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${ZORVANDEL_LIBEXEC_DIR})
endfunction()

# A program started from the desktop's menu goes into the game's folder, where it finds pic/ and
# bases/, with a link in bin/, its manual page data/man/<target>.1, and the desktop entry,
# AppStream metadata and icons in data/ named by its application id.
function(zorvandel_install_desktop_program target app_id)
  install(TARGETS ${target} RUNTIME DESTINATION ${ZORVANDEL_INSTALL_DIR})

  # The link is computed between the two folders under any prefix, not from this configuration's.
  file(RELATIVE_PATH link_target /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZORVANDEL_INSTALL_DIR}/${target})
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${link} -> ${link_target}\")
    file(CREATE_LINK \"${link_target}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  ")

  zorvandel_install_gzipped(${ZORVANDEL_DATA_DIR}/man/${target}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${ZORVANDEL_DATA_DIR}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ZORVANDEL_DATA_DIR}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${ZORVANDEL_DATA_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
    FILES_MATCHING PATTERN ${app_id}.png PATTERN ${app_id}.svg)
endfunction()

# The programs. Each one needs its files in data/ as the functions above name them.
zorvandel_install_desktop_program(zorvandel io.github.zorvandel.Zorvandel)
zorvandel_install_tool(zorvandel-check)
zorvandel_install_internal_program(zorvandel-check-base)
zorvandel_install_tool(zorvandel-import)
zorvandel_install_tool(zorvandel-export)
zorvandel_install_desktop_program(zorvandel-editor io.github.zorvandel.Zorvandel.Editor)
zorvandel_install_desktop_program(zorvandel-phones io.github.zorvandel.Zorvandel.Phones)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/pic DESTINATION ${ZORVANDEL_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/bases DESTINATION ${ZORVANDEL_INSTALL_DIR})

# The licence in Debian's machine-readable form and the release history, where Debian keeps them.
install(FILES ${ZORVANDEL_DATA_DIR}/copyright DESTINATION ${ZORVANDEL_DOC_DIR})
zorvandel_install_gzipped(${ZORVANDEL_DATA_DIR}/changelog ${ZORVANDEL_DOC_DIR})

# Debian keeps games in /usr/games: the package also links the game there. Every install keeps
# the link in bin/ as well, since Debian leaves /usr/games off root's PATH.
file(RELATIVE_PATH zorvandel_games_link /prefix/games /prefix/${ZORVANDEL_INSTALL_DIR}/zorvandel)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/zorvandel\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games\")
  message(STATUS \"Installing: \${link} -> ${zorvandel_games_link}\")
  file(CREATE_LINK \"${zorvandel_games_link}\" \"\${link}\" SYMBOLIC)
" COMPONENT debian EXCLUDE_FROM_ALL)
