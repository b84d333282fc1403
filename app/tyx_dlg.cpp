#include "app/tyx_dlg.h"

#include <QAbstractButton>
#include <memory>

#include "app/selections.h"
#include "framework/message_box.h"
#include "framework/settings.h"
#include "import/art_pack.h"
#include "import/art_sources.h"
#include "platform/system_error.h"
#include "res/resource_types.h"

namespace {

using settings::kLastImportedGraphics;
using settings::kLastMaskDir;
using settings::kLastOutputFile;
constexpr const char* kSection = settings::kSelectionsSection;

// JPEG strips are packed with their masks; the others are art, packed as
// tyxtool packs it (members made from it, the mask from its alpha).
constexpr const char kImageFilter[] =
    "JPEG files (*.jpg)|*.jpg|PNG files (*.png)|*.png|GIF files (*.gif)|*.gif|"
    "WebP files (*.webp)|*.webp|OpenRaster files (*.ora)|*.ora|"
    "Aseprite files (*.ase *.aseprite)|*.ase;*.aseprite|All Files (*.*)|*.*||";
constexpr const char kMaskFilter[] = "4 BPS BMP Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
constexpr const char kOutputFilter[] = "Tyxograph (*.tyx)|*.tyx|All Files (*.*)|*.*||";

// Radio button of each scale index (Closeup, Indoors, Outdoors, Area).
constexpr UINT kScaleButtons[kScaleCount] = {IDC_CLOSEUP, IDC_INDOORS, IDC_OUTDOORS, IDC_AREA};

const SpritePacker& RealPacker() {
    static const SpritePacker packer;
    return packer;
}

// Why packing from art stopped short of the packer, in words.
std::string ArtFailureCause(const ArtPackResult& art) {
    if (art.status == ArtPackStatus::NoTemporaryFolder)
        return "temporary folder " + art.reason + ": " + SystemErrorText(art.systemError);
    return art.reason;
}

// The cause in words when it is known; the bare code only when not.
void ShowCreateFailure(const std::string& outputPath, TyxResult result, const std::string& cause) {
    const std::string text = cause.empty() ? CreateFailureText(outputPath, result)
                                           : "Couldn't create " + outputPath + "!\n" + cause;
    ShowMessageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

} // namespace

// Each remembered value with its field in the dialog.
std::span<const CTYXDlg::IntegerValue> CTYXDlg::IntegerValues() {
    static const IntegerValue values[] = {
        {settings::kCreateCycles, [](CTYXDlg& d) -> int& { return d.m_nNumberCycles; }},
        {settings::kCreateXOffset, [](CTYXDlg& d) -> int& { return d.m_placement.xOffset; }},
        {settings::kCreateYOffset, [](CTYXDlg& d) -> int& { return d.m_placement.yOffset; }},
        {settings::kCreateTileWidth, [](CTYXDlg& d) -> int& { return d.m_placement.tileWidth; }},
        {settings::kCreateTileHeight, [](CTYXDlg& d) -> int& { return d.m_placement.tileHeight; }},
        {settings::kCreateTileMidX, [](CTYXDlg& d) -> int& { return d.m_placement.tileMidX; }},
        {settings::kCreateTileMidY, [](CTYXDlg& d) -> int& { return d.m_placement.tileMidY; }},
        {settings::kCreateScale, [](CTYXDlg& d) -> int& { return d.m_nScale; }},
        {settings::kCreateMultipleViews, [](CTYXDlg& d) -> int& { return d.m_bMultipleViews; }},
        {settings::kCreateHasMask, [](CTYXDlg& d) -> int& { return d.m_bHasMask; }},
    };
    return values;
}

CTYXDlg::CTYXDlg(QWidget* pParent, const SpritePacker* packer)
    : CDialog(FindDialogTemplate(IDD_CREATE_TYX), pParent),
      m_packer(packer ? packer : &RealPacker()) {}

void CTYXDlg::DoDataExchange(CDataExchange* pDX) {
    // The same list serves both directions: UpdateData(FALSE) fills the controls from the members
    // and UpdateData(TRUE) reads them back. A new field needs just one line here.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BASE_FILE_NAME, m_strBaseFileName);
    DDX_Check(pDX, IDC_HAS_MASK, m_bHasMask);
    DDX_Check(pDX, IDC_MULTIPLE_VIEWS, m_bMultipleViews);
    DDX_Text(pDX, IDC_OUTPUT_FILE, m_strOutputFile);
    DDX_Text(pDX, IDC_NUMBER_CYCLES, m_nNumberCycles);
    DDX_Text(pDX, IDC_X_OFFSET, m_placement.xOffset);
    DDX_Text(pDX, IDC_Y_OFFSET, m_placement.yOffset);
    DDX_Text(pDX, IDC_TILE_HEIGHT, m_placement.tileHeight);
    DDX_Text(pDX, IDC_TILE_MID_X, m_placement.tileMidX);
    DDX_Text(pDX, IDC_TILE_MID_Y, m_placement.tileMidY);
    DDX_Text(pDX, IDC_TILE_WIDTH, m_placement.tileWidth);
    DDX_Text(pDX, IDC_MASK_FILE, m_strMaskFile);
}

bool CTYXDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    m_editBaseFileName.AttachEdit(IDC_BASE_FILE_NAME, this);
    m_strBaseFileName = ReadSelection(kSection, kLastImportedGraphics, "");
    m_editBaseFileName.SetInitialFileName(m_strBaseFileName.str());
    m_editBaseFileName.SetFilter(kImageFilter);

    m_editMaskFile.AttachEdit(IDC_MASK_FILE, this);
    m_strMaskFile = ReadSelection(kSection, kLastMaskDir, "");
    m_editMaskFile.SetInitialFileName(m_strMaskFile.str());
    m_editMaskFile.SetDefaultExtension("BMP");
    m_editMaskFile.SetFilter(kMaskFilter);

    m_editOutputFile.AttachEdit(IDC_OUTPUT_FILE, this);
    m_strOutputFile = ReadSelection(kSection, kLastOutputFile, "");
    m_editOutputFile.SetInitialFileName(m_strOutputFile.str());
    m_editOutputFile.SetDefaultExtension("TYX");
    m_editOutputFile.SetFilter(kOutputFilter);

    const std::pair<UINT, void (CTYXDlg::*)()> handlers[] = {
        {IDC_AREA, &CTYXDlg::OnArea},
        {IDC_CLOSEUP, &CTYXDlg::OnCloseup},
        {IDC_INDOORS, &CTYXDlg::OnIndoors},
        {IDC_OUTDOORS, &CTYXDlg::OnOutdoors},
    };
    for (auto [id, handler] : handlers)
        if (auto* button = Item<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler] { (this->*handler)(); });

    m_nNumberCycles = 1;
    m_bHasMask = TRUE;
    LoadRememberedValues();
    if (m_nScale >= 0 && m_nScale < kScaleCount)
        if (auto* button = Item<QAbstractButton>(kScaleButtons[m_nScale]))
            button->setChecked(true);
    UpdateData(FALSE);
    m_pFeedback = new CCreateFeedback(this);
    return TRUE;
}

void CTYXDlg::OnOK() {
    // A field the user was just told is not a number stops Create: nothing
    // is remembered and nothing is packed with values known to be wrong.
    if (!UpdateData(TRUE))
        return;
    RememberPaths();
    RememberValues();
    Pack();
}

void CTYXDlg::RememberPaths() {
    WriteSelection(kSection, kLastMaskDir, m_strMaskFile.c_str());
    WriteSelection(kSection, kLastImportedGraphics, m_strBaseFileName.c_str());
    WriteSelection(kSection, kLastOutputFile, m_strOutputFile.c_str());
}

// Stored quietly: a store that cannot be written was named already by the
// paths' warnings.
void CTYXDlg::RememberValues() {
    const std::string keyPath = SectionKeyPath(settings::kCreateValuesSection);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str());
    if (!key)
        return;
    for (const auto& [name, field] : IntegerValues())
        key->SetValue(name, field(*this));
    key->Sync();
}

void CTYXDlg::LoadRememberedValues() {
    const std::string keyPath = SectionKeyPath(settings::kCreateValuesSection);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str());
    if (!key || !key->Readable())
        return;
    for (const auto& [name, field] : IntegerValues()) {
        bool ok = false;
        const int stored = key->Value(name).toInt(&ok);
        if (key->Contains(name) && ok)
            field(*this) = stored;
    }
    if (m_nScale < 0 || m_nScale >= kScaleCount)
        m_nScale = kScaleOutdoors;
}

CreateValues CTYXDlg::Values() const {
    CreateValues values;
    values.baseFileName = m_strBaseFileName.str();
    values.outputFile = m_strOutputFile.str();
    values.maskFile = m_strMaskFile.str();
    values.hasMask = m_bHasMask != FALSE;
    values.multipleViews = m_bMultipleViews != FALSE;
    values.numberCycles = m_nNumberCycles;
    values.scale = m_nScale;
    static_cast<SpritePlacement&>(values) = m_placement;
    return values;
}

// Member files packed as they are. The cause is found while they are there.
CreateOutcome CTYXDlg::PackMembers(const CreateValues& values) const {
    CreateOutcome outcome;
    PackTyxArgs args;
    outcome.result = MakePackTyxArgs(values, &args);
    if (outcome.result != S_OK)
        return outcome;
    PackFault fault;
    args.fault = &fault;
    outcome.result = m_packer->Pack(args);
    if (outcome.result != S_OK) {
        outcome.cause = CreateFailureCause(args, fault);
        outcome.unreadable = FirstUnreadableMember(args).path;
    }
    return outcome;
}

// Art made into members in a temporary folder and packed from there, as
// tyxtool packs it; the members are gone once it returns.
CreateOutcome CTYXDlg::PackFromArt(const CreateValues& values) const {
    CreateOutcome outcome;
    const ArtPackResult art = PackArt(values, ArtOptions(), [&](const CreateValues& members) {
        outcome = PackMembers(members);
        return outcome.result == S_OK;
    });
    if (art.status != ArtPackStatus::Packed && art.status != ArtPackStatus::PackFailed) {
        outcome.result = E_FAIL;
        outcome.cause = ArtFailureCause(art);
        return outcome;
    }
    for (const ViewMembers& view : art.members.views)
        outcome.errors.push_back(view.error);
    return outcome;
}

void CTYXDlg::Pack() {
    const CreateValues values = Values();
    PackTyxArgs args;
    MakePackTyxArgs(values, &args);
    // The completed path; the edit and the remembered value keep the typed one.
    m_strOutputFile = args.outputPath;
    const CreateOutcome outcome =
        IsExistingArt(values.baseFileName) ? PackFromArt(values) : PackMembers(values);
    if (outcome.result != S_OK) {
        m_pFeedback->ShowFailed({}); // the last press's line would contradict the box
        ShowCreateFailure(args.outputPath, outcome.result, outcome.cause);
        m_pFeedback->ShowFailed(outcome.unreadable);
    } else {
        m_pFeedback->ShowCreated(args.outputPath, outcome.errors);
    }
    PlaceFeedback();
}

// Below the Create and Close buttons, the dialog growing to hold it.
void CTYXDlg::PlaceFeedback() {
    const auto* create = Item<QWidget>(IDOK);
    if (!m_pFeedback || !create || m_pFeedback->isHidden())
        return;
    // With the button's bottom at 200 and a hint of 40, the feedback starts at 206 and needs 206 +
    // 40 + 6 = 252. A dialog 230 high grows to 252; one 300 high stays as it is, for the dialog is
    // never shrunk here.
    const int top = create->geometry().bottom() + 6;
    const int height = m_pFeedback->sizeHint().height();
    // The left edge is at 8 and the width is 16 less than the dialog's, leaving 8 on each side.
    m_pFeedback->setGeometry(8, top, width() - 16, height);
    if (top + height + 6 > this->height())
        setFixedSize(width(), top + height + 6);
}

void CTYXDlg::OnArea() {
    // The number is the button's position in kScaleButtons, as in the three handlers below.
    // Reordering that array means changing these values too, or the dialog would open with the
    // wrong button marked.
    m_nScale = 3;
}
void CTYXDlg::OnCloseup() {
    m_nScale = 0;
}
void CTYXDlg::OnIndoors() {
    m_nScale = 1;
}
void CTYXDlg::OnOutdoors() {
    m_nScale = 2;
}
