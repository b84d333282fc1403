; The per-user installer of the desktop program: no administrator rights, the
; program folder under the user's local application data, a Start menu entry,
; .tyx bound to the program for this user, and an uninstaller that removes
; every file and key written here.
;
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DOUTFILE=tyx-1.0.0-setup.exe tyx.nsi
;
; STAGE holds exactly what is installed (`cmake --install` of the Windows
; build): tyx.exe, tyxtool.exe, the Qt and runtime DLLs and the plugins.
; A 64-bit installer for a 64-bit program (and Wine runs it without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "LogicLib.nsh"

!define PRODUCT "TYX"
!define PROGID "TYX.Document"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tyx"
; The user's settings (HKCU\Software\kavri\TYX) are the user's and stay.

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\tyx"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tyx.exe"

  ; The program writes the same keys at each start, and DefaultIcon with the
  ; document icon it writes under $LOCALAPPDATA\tyx.
  WriteRegStr HKCU "${CLASSES}\.tyx" "" "${PROGID}"
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "TYX Files"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\tyx.exe" --open "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tyx.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; .tyx is left alone when another program has taken it over since.
  ReadRegStr $0 HKCU "${CLASSES}\.tyx" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey HKCU "${CLASSES}\.tyx"
  ${EndIf}
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  Delete "$LOCALAPPDATA\tyx\${PROGID}.ico"
  RMDir "$LOCALAPPDATA\tyx"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir /r "$INSTDIR"
SectionEnd
