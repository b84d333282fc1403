/*
 * Runs the export dialog for one open view. The radio buttons choose a DocExportKind, and each
 * newly chosen kind puts a proposed path in the path box. Settings() gathers the controls and the
 * window's zoom, rate and backdrop into one DocExportSettings, Export() hands that to
 * ExportDocument, and ShowOutcome() turns the result into a sentence in the dialog. The view must
 * have a document for as long as the dialog lives, which RunExportDialog checks before making it.
 */
#include "app/export_dlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>
#include <memory>

#include "export/sprite_export.h"
#include "export/web_page.h"
#include "framework/settings.h"
#include "framework/utf8_path.h"
#include "viewer/frame_picture.h"
#include "viewer/tyx_view.h"

namespace {

// Indexed by DocExportKind cast to int, so the order must follow that enum and there must be an
// entry for each of the kDocExportKinds buttons.
constexpr const char* kKindTexts[] = {
    "Current frame as PNG",
    "Current view's cycles as animated GIF",
    "Current view's cycles as animated WebP",
    "All views as a sprite sheet PNG with JSON",
    "The sprite as one HTML page for a browser",
};

// The zoom the window shows, as a whole factor (Fit below 1x exports at 1x).
int32_t WholeZoom(const CTyxView& view, const CTyxDoc& doc) {
    const FrameExtent frame = FrameSizeOf(doc, doc.m_nCurView);
    const ZoomFactor zoom =
        EffectiveZoom(view.Options(), frame.width, frame.height, view.width(), view.height());
    // A down factor above 1 means the window shrinks the picture, which exports at 1x; up 3 with
    // down 1 gives 3.
    return zoom.down > 1 ? 1 : std::max(zoom.up, 1);
}

// The window's backdrop as the writers know it; a checkerboard stands for
// transparency, so it exports transparent.
Background BackgroundOf(const ViewOptions& options) {
    Background background;
    switch (options.background) {
    case ViewBackground::Grid:
        background.kind = BackgroundKind::Grid;
        break;
    case ViewBackground::Solid:
        background.kind = BackgroundKind::Solid;
        background.color = options.backgroundColor;
        break;
    case ViewBackground::Checkerboard:
        background.kind = BackgroundKind::None;
        break;
    }
    return background;
}

// Browse's filter for each kind, in the order of kKindTexts.
constexpr const char* kKindFilters[] = {
    "PNG pictures (*.png)", "GIF animations (*.gif)", "WebP animations (*.webp)",
    "PNG pictures (*.png)", "Web pages (*.html)",
};

constexpr int kPathChars = 48; // room for a typical path beside the button

// Gives true when the key cannot be opened or holds no value yet, so a first run starts with the
// background on.
bool RememberedWithBackground() {
    const std::string keyPath = SectionKeyPath(settings::kViewSection);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str());
    return !key || key->Value(settings::kExportWithBackground, true).toBool();
}

void RememberWithBackground(bool with) {
    const std::string keyPath = SectionKeyPath(settings::kViewSection);
    // Runs at each toggle of the box, so the choice is kept even when the dialog is closed without
    // exporting.
    if (std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str())) {
        key->SetValue(settings::kExportWithBackground, with);
        key->Sync();
    }
}

// "the sheet would be 24000 x 24000 pixels at 16x, too large; 15x is the
// largest zoom that fits".
QString TooLargeText(const CTyxDoc& doc, int32_t zoom) {
    // The size is worked out afresh from the sprite and the zoom that was tried, with the grid
    // layout.
    const SheetFit fit = FitSpriteSheet(doc.Sprite(), zoom, SheetLayout::Grid);
    QString text = QString("the sheet would be %1 x %2 pixels at %3x, too large")
                       .arg(fit.size.width)
                       .arg(fit.size.height)
                       .arg(zoom);
    // With no zoom that fits, largestZoom is 0 and the sentence ends after the size.
    if (fit.largestZoom > 0)
        text += QString("; %1x is the largest zoom that fits").arg(fit.largestZoom);
    return text;
}

// A build without the browser page shows the page's choice, greyed, saying why.
void OfferHtmlOnlyWithThePage(QRadioButton* html) {
    if (!WebViewerPage().empty())
        return;
    html->setEnabled(false);
    QString why = QString::fromUtf8(ExportStatusText(ExportStatus::NoWebPage));
    // Needs a status text that isn't empty, since its first character is read and replaced.
    why[0] = why[0].toUpper();
    html->setToolTip(why);
}

// Joins the status text and, when systemError isn't 0, the C library's text for that error number
// after a colon.
QString Reason(const ExportResult& result) {
    QString text = QString::fromUtf8(ExportStatusText(result.status));
    if (result.systemError)
        text += ": " + QString::fromUtf8(std::strerror(result.systemError));
    return text;
}

} // namespace

CExportDlg::CExportDlg(CTyxView& view, QWidget* parent) : QDialog(parent), m_view(view) {
    setWindowTitle("Export");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kDocExportKinds; ++i) {
        m_kinds[i] = new QRadioButton(kKindTexts[i], this);
        layout->addWidget(m_kinds[i]);
        // Changing the choice toggles two buttons, one off and one on; reacting to the one turned
        // on proposes the path once, when Kind() already finds the new button.
        connect(m_kinds[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SuggestPath();
        });
    }
    OfferHtmlOnlyWithThePage(m_kinds[int(DocExportKind::HtmlPage)]);
    m_withBackground = new QCheckBox("With the window's background", this);
    // Set before the connection below, so restoring the remembered choice doesn't write it
    // straight back.
    m_withBackground->setChecked(RememberedWithBackground());
    connect(m_withBackground, &QCheckBox::toggled, this, &RememberWithBackground);
    layout->addWidget(m_withBackground);
    auto* pathRow = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setMinimumWidth(m_path->fontMetrics().averageCharWidth() * kPathChars);
    m_browse = new QPushButton("...", this);
    m_browse->setMaximumWidth(m_browse->fontMetrics().horizontalAdvance("....") * 2);
    QPushButton* browse = m_browse;
    pathRow->addWidget(new QLabel("File:", this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    // Settings() reads the path box and the background box, so both must exist by now. No kind is
    // checked yet and Kind() falls back to FramePng, which doesn't matter to the zoom, rate and
    // view shown here.
    const DocExportSettings s = Settings();
    layout->addWidget(new QLabel(
        QString("Zoom %1x, %2 frames a second, view %3").arg(s.zoom).arg(s.fps).arg(s.view), this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton("Export", QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    m_result = new QLabel(this);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    connect(browse, &QPushButton::clicked, this, &CExportDlg::Browse);
    // The box's accepted signal isn't connected, so exporting leaves the dialog open with its
    // result line, ready for another export; Close ends it through rejected.
    connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must stay last: checking the button runs SuggestPath(), which uses m_path and
    // m_withBackground.
    m_kinds[0]->setChecked(true);
}

DocExportKind CExportDlg::Kind() const {
    for (int i = 0; i < kDocExportKinds; ++i)
        if (m_kinds[i]->isChecked())
            return DocExportKind(i);
    return DocExportKind::FramePng;
}

DocExportSettings CExportDlg::Settings() const {
    const CTyxDoc& doc = *m_view.GetDocument();
    // Starts from the document's own settings and then overwrites what the dialog and the window
    // decide. Nothing is cached, so each call gives the present state.
    DocExportSettings s = ExportSettingsOf(doc);
    s.kind = Kind();
    s.path = Utf8Path(m_path->text());
    s.zoom = WholeZoom(m_view, doc);
    s.fps = m_view.Options().fps;
    s.background = m_withBackground->isChecked() ? BackgroundOf(m_view.Options()) : Background{};
    // Set explicitly, so an unticked box means no backdrop whatever kind a default Background
    // holds.
    if (!m_withBackground->isChecked())
        s.background.kind = BackgroundKind::None;
    return s;
}

QString CExportDlg::SuggestedPath() const {
    const QFileInfo doc(QStringFromUtf8Path(m_view.GetDocument()->GetPathName().str()));
    const CTyxDoc& d = *m_view.GetDocument();
    // completeBaseName() drops just the last suffix: /art/hero.old.tyx gives the stem
    // /art/hero.old, and view 2, cycle 5 as PNG then becomes /art/hero.old_v2_c5.png.
    const QString stem = doc.absolutePath() + "/" + doc.completeBaseName();
    switch (Kind()) {
    case DocExportKind::FramePng:
        return QString("%1_v%2_c%3.png").arg(stem).arg(d.m_nCurView).arg(d.m_nCurCycle);
    case DocExportKind::CyclesGif:
        return QString("%1_v%2.gif").arg(stem).arg(d.m_nCurView);
    case DocExportKind::CyclesWebp:
        return QString("%1_v%2.webp").arg(stem).arg(d.m_nCurView);
    case DocExportKind::SheetPng:
        return stem + "_sheet.png";
    case DocExportKind::HtmlPage:
        return stem + ".html";
    }
    return stem;
}

// Shown as the system writes paths (backslashes on Windows).
void CExportDlg::SuggestPath() {
    // Replaces whatever the box held, a path typed by hand included, so that the suffix follows
    // the chosen kind.
    m_path->setText(QDir::toNativeSeparators(SuggestedPath()));
    // The page draws its own backdrop.
    m_withBackground->setEnabled(Kind() != DocExportKind::HtmlPage);
}

QString CExportDlg::BrowseFilter() const {
    // Qt separates filters with two semicolons and starts with the first one.
    return QString(kKindFilters[int(Kind())]) + ";;All Files (*)";
}

void CExportDlg::Browse() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Export", m_path->text(), BrowseFilter());
    // An empty path means the file dialog was cancelled; the box then keeps its text.
    if (!path.isEmpty())
        m_path->setText(QDir::toNativeSeparators(path));
}

DocExportOutcome CExportDlg::Export() {
    // Taken once, before events are processed below, so the export and the message about it speak
    // of the same path, kind and zoom.
    const DocExportSettings settings = Settings();
    QProgressDialog progress("Exporting...", "Cancel", 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400); // only for exports that take more than a moment
    // Otherwise the dialog would reset itself as soon as done reached total; it is closed below,
    // once ExportDocument has returned.
    progress.setAutoReset(false);
    const DocExportOutcome outcome =
        ExportDocument(*m_view.GetDocument(), settings, [&progress](int32_t done, int32_t total) {
            // The maximum goes first, because a value beyond the present range (0 to 1 at the
            // start) would not be taken.
            progress.setMaximum(total);
            progress.setValue(done);
            // Lets a click on Cancel be handled before wasCanceled() is read; the false returned
            // then tells ExportDocument to stop.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();
    ShowOutcome(settings, outcome);
    return outcome;
}

void CExportDlg::ShowOutcome(const DocExportSettings& s, const DocExportOutcome& outcome) {
    const QString path = QStringFromUtf8Path(s.path);
    switch (outcome.end) {
    case DocExportEnd::Written:
        // A sheet names two files, the picture and its JSON. Both paths go into one arg() call, so
        // a path that itself contains %2 isn't taken for a placeholder.
        m_result->setText(
            s.kind == DocExportKind::SheetPng
                ? QString("Wrote %1 and %2").arg(path, QStringFromUtf8Path(SheetJsonPath(s.path)))
                : "Wrote " + path);
        break;
    case DocExportEnd::Cancelled:
        m_result->setText("Export cancelled: nothing was written");
        break;
    case DocExportEnd::Failed:
        // Tested before the general texts, because this failure can tell the user which zoom would
        // fit.
        if (s.kind == DocExportKind::SheetPng && outcome.result.status == ExportStatus::TooLarge) {
            m_result->setText("Couldn't draw the sheet: " +
                              TooLargeText(*m_view.GetDocument(), s.zoom));
            break;
        }
        // Here failedPath is a file that was to be read, so the general "Couldn't write" text
        // below would mislead.
        if (outcome.result.status == ExportStatus::ReadFailed) {
            m_result->setText(
                QString("Couldn't read %1: %2")
                    .arg(QStringFromUtf8Path(outcome.failedPath),
                         QString::fromUtf8(std::strerror(outcome.result.systemError))));
            break;
        }
        // An empty failedPath means no file was involved, so the failure is put down to drawing.
        m_result->setText(
            outcome.failedPath.empty()
                ? "Couldn't draw the picture: " + Reason(outcome.result)
                : QString("Couldn't write %1: %2")
                      .arg(QStringFromUtf8Path(outcome.failedPath), Reason(outcome.result)));
        break;
    }
}

void RunExportDialog(CTyxView& view, QWidget* parent) {
    // The constructor already dereferences the document through Settings(), so a view without one
    // must stop here.
    if (!view.GetDocument())
        return;
    CExportDlg dlg(view, parent);
    dlg.exec();
}
