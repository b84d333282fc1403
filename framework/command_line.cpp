/*
 * Turns arguments, fed in one at a time, into a shell command, a file name and a printer name;
 * earlier arguments decide how later ones are read, so their order matters.
 */
#include "framework/command_line.h"

#include <cstring>

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
    if (!pszParam)
        return;
    if (bFlag) {
        m_bShellFiles = false;
        if (std::strcmp(pszParam, "p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (std::strcmp(pszParam, "pt") == 0) {
            m_nShellCommand = FilePrintTo;
        } else if (std::strcmp(pszParam, "dde") == 0 || std::strcmp(pszParam, "open") == 0) {
            m_nShellCommand = FileDDE;
            m_bShellFiles = true;
        }
        return;
    }
    if (m_bShellFiles)
        return; // the shell's open request hands these over by itself
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        // Only the default turns into FileOpen: after the flag p the command stays FilePrint and
        // just gains the file name.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    }
}
