; Finding a running copy of the installed program before its files are replaced or removed.
;
; Windows refuses to overwrite or delete a program's files while it runs: without this check
; the installer stops halfway on a raw write error, and the uninstaller leaves the program's
; files behind while it removes its own entry. A running copy is any process (other than this
; installer or uninstaller) whose program file lies in $INSTDIR; a copy run from elsewhere (the
; portable zip) holds none of these files and does not count.
;
;   !insertmacro RUNNING_COPY_CHECK "" $(RunningInstall)       defines Function CloseRunningCopy
;   !insertmacro RUNNING_COPY_CHECK "un." $(RunningUninstall)  defines Function un.CloseRunningCopy
;
; The function asks the user to close the program (Retry / Cancel) until no copy runs; on
; Cancel, or at once in silent mode, the installer ends with EXIT_PROGRAM_RUNNING having
; changed nothing.

!include "LogicLib.nsh"

; ERROR_SHARING_VIOLATION: "The process cannot access the file because it is being used by
; another process."
!define EXIT_PROGRAM_RUNNING 32

!macro RUNNING_COPY_CHECK UN TEXT
; Sets $R0 to 1 when a process other than this one runs a program from $INSTDIR, 0 otherwise.
Function ${UN}FindRunningCopy
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $R1
  Push $R2
  StrCpy $R0 0
  ; The folder as processes report their programs: the long form of each name.
  StrCpy $R1 "$INSTDIR"
  System::Call 'kernel32::GetLongPathNameW(w R1, w .r0, i ${NSIS_MAX_STRLEN}) i .r1'
  ${If} $1 > 0
  ${AndIf} $1 < ${NSIS_MAX_STRLEN}
    StrCpy $R1 $0
  ${EndIf}
  StrCpy $R1 "$R1\"
  StrLen $R2 $R1
  System::Call 'kernel32::GetCurrentProcessId() i .r6'
  ; Up to 4096 process ids, as EnumProcesses fills them in.
  System::Alloc 16384
  Pop $2
  System::Call 'psapi::EnumProcesses(p r2, i 16384, *i 0 r3) i .r1'
  ${If} $1 <> 0
    StrCpy $4 0
    ${DoWhile} $4 < $3
      IntPtrOp $0 $2 + $4
      System::Call '*$0(i .r5)'
      IntOp $4 $4 + 4
      ${If} $5 = $6
      ${OrIf} $5 = 0
        ${Continue}
      ${EndIf}
      ; PROCESS_QUERY_LIMITED_INFORMATION: enough to read the program's path
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r5) p .r0'
      ${If} $0 P<> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p r0, i 0, w .r5, *i ${NSIS_MAX_STRLEN}) i .r1'
        System::Call 'kernel32::CloseHandle(p r0)'
        ${If} $1 <> 0
          StrCpy $5 $5 $R2
          ; (StrCmp compares without regard to case, as Windows names files)
          ${If} $5 == $R1
            StrCpy $R0 1
            ${Break}
          ${EndIf}
        ${EndIf}
      ${EndIf}
    ${Loop}
  ${EndIf}
  System::Free $2
  Pop $R2
  Pop $R1
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function ${UN}CloseRunningCopy
  Push $R0
  ${Do}
    Call ${UN}FindRunningCopy
    ${If} $R0 = 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TEXT}" /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Quit
    retry:
  ${Loop}
  Pop $R0
FunctionEnd
!macroend
