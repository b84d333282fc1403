// The command-line record: what the program was asked to do at start.
#pragma once

#include "framework/afx_types.h"
#include "framework/cstring.h"
#include "framework/runtime_class.h"

class CCommandLineInfo : public CObject {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE, // opened by the shell: the files come through the shell's open request
        AppUnregister,
        FileNothing = -1
    };

    // One argument: `bFlag` when it began with '-' (the dashes removed).
    // Flags: p (print), pt (print to), dde / open (the shell's open request).
    // A non-flag argument is the file to open (or, after pt, the printer).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;

private:
    bool m_bShellFiles = false; // arguments after --open belong to the shell's request
};
