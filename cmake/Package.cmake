# The Debian package, made with `cpack -G DEB` in a build tree (scripts/package makes a Release
# one): everything Install.cmake installs, under /usr, and the game's link in /usr/games.

# The version is set once, in project(). The release notes must begin with it, so that the
# package, its changelog and the software centre's page all tell the same version.
function(zorvandel_require_release_notes file pattern)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} notes)
  string(REGEX MATCH "${pattern}" heading "${notes}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file}: the newest release is '${CMAKE_MATCH_1}', but the project's version "
      "is ${PROJECT_VERSION}; add the notes of release ${PROJECT_VERSION} on top")
  endif()
endfunction()

zorvandel_require_release_notes(${ZORVANDEL_DATA_DIR}/changelog "^zorvandel \\(([^)]+)\\)")
file(GLOB zorvandel_metainfo_files ${ZORVANDEL_DATA_DIR}/*.metainfo.xml)
foreach(file IN LISTS zorvandel_metainfo_files)
  zorvandel_require_release_notes(${file} "<release version=\"([^\"]+)\"")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvandel)
set(CPACK_PACKAGE_VENDOR "The Zorvandel developers")
set(CPACK_PACKAGE_CONTACT "Zorvandel developers <zorvandel@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game for four teams who compete for territory")
# One paragraph a block; CPack indents the lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Zorvandel is a quiz for a classroom or a party. The host loads a question
base written as a plain text file, opens questions from a grid of buttons,
and all four teams answer each question at once. The teams that were right
spend their moves capturing cells of a 10 x 10 board: a free cell costs one
move, a rival's cell two.

Questions are rich text (RTF) or plain text, each with an optional picture.
A demo question base comes with the game, and zorvandel-check finds the
mistakes in a question base before the game. zorvandel-import makes a base
from a spreadsheet; zorvandel-export writes a base back as a spreadsheet in
the xlsx, ods or csv format, an empty template to fill in, and the host's
sheet of questions and right answers as a PDF.

zorvandel-phones is the same game with each team answering from its phone
over the room's Wi-Fi: a second window shows a QR code per team, each phone
shows the open question with its picture, and the game's window hides every
answer until the host accepts them.
]])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the programs themselves: Qt (with Qt Network for zorvandel-phones, whose
# server is Boost's, compiled in), libqrcodegencpp1 for the join window's QR codes, and
# libminizip1, with which the import unpacks .xlsx and .ods. The fonts are looked up by name at run time: Liberation Sans has Arial's
# metrics, which the layout is drawn for. Qt's own dialogs speak Russian from Qt's translations.
# DejaVu is the interface font of a Debian desktop: without it fontconfig gives the menu and the
# dialogs Liberation Mono.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# One package of everything installed, with the part only the package carries.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)

include(CPack)
