# The Windows build: every program with its icon and version information, and an install that
# lays out one folder which runs from anywhere, a USB stick included. Windows finds a program's
# DLLs beside it, so the internal program, the pictures and the bases sit beside the programs
# too. scripts/package-windows adds Qt and the compiler's runtime and makes the zip and the
# installer from this folder.
set(ZORVANDEL_PUBLISHER "The Zorvandel developers")

# description: what Windows shows for the program; icon: the application id of its icon in
# data/icons/windows, or empty for a command-line tool.
function(zorvandel_windows_program target description icon)
  set(ZORVANDEL_RC_NAME ${target})
  set(ZORVANDEL_RC_DESCRIPTION ${description})
  if(icon)
    set(ZORVANDEL_RC_ICON_LINE "1 ICON \"${ZORVANDEL_DATA_DIR}/icons/windows/${icon}.ico\"")
  else()
    set(ZORVANDEL_RC_ICON_LINE "")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in
                 ${PROJECT_BINARY_DIR}/windows/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/windows/${target}.rc)
  install(TARGETS ${target} RUNTIME DESTINATION .)
endfunction()

set(ZORVANDEL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
zorvandel_windows_program(zorvandel "Зорвандел" io.github.zorvandel.Zorvandel)
zorvandel_windows_program(zorvandel-editor "Редактор Зорвандел" io.github.zorvandel.Zorvandel.Editor)
zorvandel_windows_program(zorvandel-check "Проверка базы вопросов Зорвандел" "")
zorvandel_windows_program(zorvandel-check-base "Проверка базы вопросов Зорвандел" "")
zorvandel_windows_program(zorvandel-import "Импорт таблицы в базу вопросов Зорвандел" "")
zorvandel_windows_program(zorvandel-export "Экспорт базы вопросов Зорвандел" "")
# The windowed programs open no console window.
set_target_properties(zorvandel zorvandel-editor PROPERTIES WIN32_EXECUTABLE ON)
if(TARGET zorvandel-phones)
  zorvandel_windows_program(zorvandel-phones "Зорвандел: ответы с телефонов"
                            io.github.zorvandel.Zorvandel.Phones)
  set_target_properties(zorvandel-phones PROPERTIES WIN32_EXECUTABLE ON)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/pic ${PROJECT_SOURCE_DIR}/bases DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
