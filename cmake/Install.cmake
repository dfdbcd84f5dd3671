# An installed copy keeps the game's own layout, the program with pic/ and bases/ beside it, in
# a folder of its own; bin/ gets a relative link to it, so the whole prefix can be moved.
set(ZORVANDEL_INSTALL_DIR lib/zorvandel CACHE STRING "Folder under the prefix that holds the game with its pictures and bases")
set(ZORVANDEL_APP_ID io.github.zorvandel.Zorvandel)
set(ZORVANDEL_EDITOR_ID io.github.zorvandel.Zorvandel.Editor)

install(TARGETS zorvandel RUNTIME DESTINATION ${ZORVANDEL_INSTALL_DIR})
install(TARGETS zorvandel-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorvandel-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorvandel-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/pic DESTINATION ${ZORVANDEL_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/bases DESTINATION ${ZORVANDEL_INSTALL_DIR})

# The link is computed between the two folders under any prefix, not from this configuration's.
file(RELATIVE_PATH zorvandel_link_target /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZORVANDEL_INSTALL_DIR}/zorvandel)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorvandel\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  message(STATUS \"Installing: \${link} -> ${zorvandel_link_target}\")
  file(CREATE_LINK \"${zorvandel_link_target}\" \"\${link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
")

foreach(id IN ITEMS ${ZORVANDEL_APP_ID} ${ZORVANDEL_EDITOR_ID})
  install(FILES ${PROJECT_SOURCE_DIR}/data/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
