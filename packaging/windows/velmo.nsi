; The installer of Velmo for Windows: per user (no administrator rights), into
; %LOCALAPPDATA%\Programs\Velmo, with a Start-menu entry and an uninstaller that removes only
; what it installed, so the user's data files (Velmo.ini, Velmo.dat, Day.dat, SpDay.dat) stay.
; build.sh defines VERSION, STAGE (the files to install), ICON, LICENSE, OUTFILE and UNINSTALL
; (the Delete lines of the installed files).
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "Velmo ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Velmo"
InstallDirRegKey HKCU "Software\Velmo" "InstallDir"
BrandingText "Velmo ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "Velmo"
VIAddVersionKey /LANG=0 "FileDescription" "Velmo ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Velmo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "Software\Velmo"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmo.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Japanese first: the installer speaks it unless Windows speaks English.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString DataKept ${LANG_JAPANESE} "データファイル (Velmo.ini、Velmo.dat、Day.dat、SpDay.dat) は削除しません: $INSTDIR"
LangString DataKept ${LANG_ENGLISH} "The data files (Velmo.ini, Velmo.dat, Day.dat, SpDay.dat) are kept: $INSTDIR"
LangString StillRunning ${LANG_JAPANESE} "Velmo が動いています。Velmo を終了してから「再試行」を押して下さい。"
LangString StillRunning ${LANG_ENGLISH} "Velmo is running. Close Velmo, then press Retry."

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

; A running Velmo holds velmo.exe: it may not be replaced or removed under it.
!macro WaitForVelmoToEnd un
Function ${un}WaitForVelmoToEnd
  retry:
    ClearErrors
    IfFileExists "$INSTDIR\velmo.exe" 0 done
    FileOpen $0 "$INSTDIR\velmo.exe" a
    IfErrors 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" IDRETRY retry
    Abort
  closed:
    FileClose $0
  done:
FunctionEnd
!macroend
!insertmacro WaitForVelmoToEnd ""
!insertmacro WaitForVelmoToEnd "un."

Section "Velmo" SecVelmo
  SectionIn RO
  Call WaitForVelmoToEnd
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Velmo.lnk" "$INSTDIR\velmo.exe" "" "$INSTDIR\velmo.exe" 0

  WriteRegStr HKCU "Software\Velmo" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.WaitForVelmoToEnd
  ; Only the files that the installer put there; the data files and the lock stay.
  !include "${UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\EX_Velmo.lock"
  Delete "$SMPROGRAMS\Velmo.lnk"
  ; Removed only when empty, that is when no data files were kept in it.
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 +2
    DetailPrint "$(DataKept)"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Velmo"
SectionEnd
