; The Windows installer: installs the folder STAGE either for all users under Program Files (with
; administrator rights) or only for the user who runs it under %LOCALAPPDATA%\Programs (without),
; with Start-menu shortcuts, a desktop shortcut to the game, an entry in "Apps & features" and an
; uninstaller that removes what it installed, each in the scope chosen. An installation for all
; users also lets the phone program through Windows Firewall on private networks.
; scripts/package-windows passes VERSION, STAGE, ICONS, SIZE_KB, FILES (the list of STAGE's files
; and folders as NSIS lines) and OUTFILE. /S installs and uninstalls silently; /CurrentUser and
; /AllUsers choose the scope without asking.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Зорвандел"
!define PUBLISHER "The Zorvandel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvandel"
; A shortcut's file name cannot hold the colon of the program's own name.
!define PHONES_SHORTCUT "Зорвандел — ответы с телефонов"
!define FIREWALL_RULE "Зорвандел: ответы с телефонов"

; An administrator is offered the choice and asked for rights only when installing for all users;
; anyone else installs for themselves alone. The uninstaller finds the scope from the uninstall
; entry, which each scope keeps in its own hive.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Zorvandel"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Для установки ${PRODUCT} нужны права администратора."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Для установки ${PRODUCT} нужны права администратора."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "Чтобы установить ${PRODUCT} для всех пользователей этого компьютера, нужны права администратора. Установите программу только для себя."
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "x64.nsh"

Name "${PRODUCT}"
OutFile "${OUTFILE}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка игры ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${PUBLISHER}"

!define MUI_ICON "${ICONS}\io.github.zorvandel.Zorvandel.ico"
!define MUI_UNICON "${MUI_ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zorvandel.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The uninstall entry, in the hive of the chosen scope: the machine's for all users, the user's
; own otherwise.
!macro UNINSTALL_VALUES HIVE
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorvandel.exe"
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr ${HIVE} "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD ${HIVE} "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD ${HIVE} "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD ${HIVE} "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
!macroend

Section "!${PRODUCT}" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Зорвандел.lnk" "$INSTDIR\zorvandel.exe" "" "$INSTDIR\zorvandel.exe" 0
  CreateShortCut "$SMPROGRAMS\Редактор Зорвандел.lnk" "$INSTDIR\zorvandel-editor.exe" "" \
    "$INSTDIR\zorvandel-editor.exe" 0
  !if /FileExists "${STAGE}\zorvandel-phones.exe"
    CreateShortCut "$SMPROGRAMS\${PHONES_SHORTCUT}.lnk" "$INSTDIR\zorvandel-phones.exe" "" \
      "$INSTDIR\zorvandel-phones.exe" 0
  !endif

  ${If} $MultiUser.InstallMode == "AllUsers"
    !insertmacro UNINSTALL_VALUES HKLM
    !if /FileExists "${STAGE}\zorvandel-phones.exe"
    ; Phones reach the program over the room's network. A rule left by an earlier installation
    ; goes first, so that installing again does not add a second one.
    nsExec::Exec 'netsh advfirewall firewall delete rule name="${FIREWALL_RULE}"'
    Pop $0
    nsExec::Exec 'netsh advfirewall firewall add rule name="${FIREWALL_RULE}" dir=in action=allow \
      program="$INSTDIR\zorvandel-phones.exe" enable=yes profile=private'
    Pop $0
    ${If} $0 != 0
      DetailPrint "Правило брандмауэра Windows не добавлено (код $0): Windows спросит о нём при первом запуске программы ответов с телефонов."
    ${EndIf}
    !endif
  ${Else}
    !insertmacro UNINSTALL_VALUES HKCU
  ${EndIf}
SectionEnd

Section "Ярлык игры на рабочем столе" SectionDesktop
  CreateShortCut "$DESKTOP\Зорвандел.lnk" "$INSTDIR\zorvandel.exe" "" "$INSTDIR\zorvandel.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Игра, редактор баз вопросов, программа ответов с телефонов и проверка баз."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Ярлык для запуска игры с рабочего стола."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there: bases a user saved into the folder stay, and so does the
; folder that holds them.
Section "Uninstall"
  Delete "$SMPROGRAMS\Зорвандел.lnk"
  Delete "$SMPROGRAMS\Редактор Зорвандел.lnk"
  Delete "$SMPROGRAMS\${PHONES_SHORTCUT}.lnk"
  Delete "$DESKTOP\Зорвандел.lnk"
  ${If} $MultiUser.InstallMode == "AllUsers"
    nsExec::Exec 'netsh advfirewall firewall delete rule name="${FIREWALL_RULE}"'
    Pop $0
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
