// CWinApp's profile: the key under the registry key named by the
// application, and the recent-file list kept in it.
#include "framework/settings.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"

namespace {

// "Recent File List/File<n>", n from 1.
QString RecentFileValue(size_t n) {
    // For n = 3 this gives "Recent File List/File3"; QSettings takes the slash as a group
    // separator, which lets SaveRecentFiles remove the whole group by name.
    return QString(settings::kRecentFileGroup) + '/' + QString(settings::kRecentFileValue).arg(n);
}

} // namespace

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
}

std::unique_ptr<SettingsKey> CWinApp::OpenProfile() const {
    // Without a registry key there is no profile: loading then leaves the list empty and saving
    // writes nothing.
    if (m_strRegistryKey.empty())
        return nullptr;
    const std::string keyPath =
        "Software\\" + m_strRegistryKey + "\\" + (m_pszAppName ? m_pszAppName : "");
    return OpenUserRegistryKey(keyPath.c_str());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Capped at the number of recent-file command ids, so no entry lacks one.
    m_nMaxMRU = std::min(nMaxMRU, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_recentFiles.clear();
    std::unique_ptr<SettingsKey> profile = OpenProfile();
    for (UINT i = 1; profile && i <= m_nMaxMRU; ++i) {
        const QString path = profile->Value(RecentFileValue(i)).toString();
        // Gaps close up: with File1 and File3 stored, the list has two entries, and the next save
        // numbers them 1 and 2.
        if (!path.isEmpty())
            m_recentFiles.emplace_back(Utf8Path(path));
    }
}

void CWinApp::AddToRecentFileList(const char* lpszPathName) {
    if (m_nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    const CString path(lpszPathName);
    // Erasing first keeps a reopened path from appearing twice: adding A to B, A, C gives A, B, C.
    // The trim below then drops the oldest entries.
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

void CWinApp::SaveRecentFiles() const {
    if (m_nMaxMRU == 0)
        return;
    std::unique_ptr<SettingsKey> profile = OpenProfile();
    if (!profile)
        return;
    // Cleared first, or a list now shorter than the stored one would leave its old higher-numbered
    // values behind.
    profile->Remove(settings::kRecentFileGroup);
    for (size_t i = 0; i < m_recentFiles.size(); ++i)
        profile->SetValue(RecentFileValue(i + 1), QStringFromUtf8Path(m_recentFiles[i].str()));
    profile->Sync();
}
