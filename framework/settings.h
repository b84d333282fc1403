// The per-user store, and the one place that knows its keys. On Windows the
// registry key Software\<company>\<product>\<rest>; elsewhere the group
// <rest> of the INI file $XDG_CONFIG_HOME/<company>/<product>.conf. Every
// key path, group and value name the program keeps is spelled here.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSettings;

namespace settings {

// What the application hands to SetRegistryKey: company\product\version.
inline constexpr char kRegistryKey[] = "kavri\\TYX\\1.0";
// The application's profile (its name under the registry key).
inline constexpr char kProfileKeyPath[] = "Software\\kavri\\TYX\\1.0\\tyx";
// Per-user stores beside the profile: "Software\kavri\TYX\1.0\<section>".
inline constexpr char kSelectionsSection[] = "Selections";
inline constexpr char kPresetsSection[] = "Presets";
inline constexpr char kFileColorsSection[] = "FileColors";
inline constexpr char kViewSection[] = "View";

// In the profile.
inline constexpr char kRecentFileGroup[] = "Recent File List";
inline constexpr char kRecentFileValue[] = "File%1"; // 1-based
inline constexpr char kWindowGeometry[] = "Window/Geometry";
inline constexpr char kWindowBars[] = "Window/Bars";

// In Selections: the Create dialog's remembered paths.
inline constexpr char kLastImportedGraphics[] = "LastImportedGraphics";
inline constexpr char kLastMaskDir[] = "LastMaskDir";
inline constexpr char kLastOutputFile[] = "LastOutputFile";
// In CreateValues: the rest of the Create dialog, as it was at the last Create.
inline constexpr char kCreateValuesSection[] = "CreateValues";
inline constexpr char kCreateCycles[] = "Cycles";
inline constexpr char kCreateXOffset[] = "XOffset";
inline constexpr char kCreateYOffset[] = "YOffset";
inline constexpr char kCreateTileWidth[] = "TileWidth";
inline constexpr char kCreateTileHeight[] = "TileHeight";
inline constexpr char kCreateTileMidX[] = "TileMidX";
inline constexpr char kCreateTileMidY[] = "TileMidY";
inline constexpr char kCreateScale[] = "Scale";
inline constexpr char kCreateMultipleViews[] = "MultipleViews";
inline constexpr char kCreateHasMask[] = "HasMask";

// In Presets: "Preset <name>" values and the per-file colours switch.
inline constexpr char kPresetPrefix[] = "Preset ";
inline constexpr char kRememberColorsPerFile[] = "RememberColorsPerFile";

// In View: the background new windows start with.
inline constexpr char kBackground[] = "Background";
inline constexpr char kBackgroundColor[] = "BackgroundColor";
// Whether File > Export draws the window's background (ticked unless untold).
inline constexpr char kExportWithBackground[] = "ExportWithBackground";

} // namespace settings

// "Software\kavri\TYX\1.0\<section>".
std::string SectionKeyPath(const char* section);

// One open key of the store.
class SettingsKey {
public:
    explicit SettingsKey(std::unique_ptr<QSettings> store);
    ~SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    // False when the store could not be read (a damaged file).
    bool Readable() const;
    bool Contains(const QString& name) const;
    QVariant Value(const QString& name, const QVariant& fallback = {}) const;
    void SetValue(const QString& name, const QVariant& value);
    // Removes the value, or the whole group of that name.
    void Remove(const QString& name);
    // Writes what was changed; false when the key could not be written.
    bool Sync();
    QStringList ChildKeys() const;

private:
    std::unique_ptr<QSettings> m_store;
};

// The key at `keyPath` ("Software\<company>\<product>[\<rest>]"); null for a
// shorter path or one outside Software.
std::unique_ptr<SettingsKey> OpenUserRegistryKey(const char* keyPath);
