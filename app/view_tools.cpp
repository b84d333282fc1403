#include "app/view_tools.h"

#include <QAction>
#include <QColorDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <memory>

#include "app/export_dlg.h"
#include "app/frame_copy.h"
#include "app/main_frame.h"
#include "app/selections.h"
#include "framework/settings.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "viewer/tyx_view.h"
#include "viewer/view_hover.h"

namespace {

constexpr char kPreparedProperty[] = "tyxViewToolsReady";

CTyxView* ActiveView(const CMainFrame& frame) {
    return dynamic_cast<CTyxView*>(frame.GetActiveView());
}

// The background the user last picked is the one new windows start with.
void RememberBackground(const ViewOptions& options) {
    const std::string keyPath = SectionKeyPath(settings::kViewSection);
    if (std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str())) {
        key->SetValue(settings::kBackground, int(options.background));
        key->SetValue(settings::kBackgroundColor, uint(options.backgroundColor));
        key->Sync();
    }
}

void LoadRememberedBackground(ViewOptions& options) {
    const std::string keyPath = SectionKeyPath(settings::kViewSection);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str());
    if (!key || !key->Contains(settings::kBackground))
        return;
    const int kind = key->Value(settings::kBackground).toInt();
    if (kind >= int(ViewBackground::Grid) && kind <= int(ViewBackground::Checkerboard))
        options.background = ViewBackground(kind);
    options.backgroundColor =
        key->Value(settings::kBackgroundColor, options.backgroundColor).toUInt();
}

// A COLORREF holds red in its lowest byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33.
// ColorrefOf packs them the same way round and drops alpha.
QColor QColorOf(COLORREF c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

COLORREF ColorrefOf(QColor c) {
    return COLORREF(c.red()) | COLORREF(c.green()) << 8 | COLORREF(c.blue()) << 16;
}

// The readout of the pixel under the pointer, in the status bar's message pane.
class HoverWatcher : public QObject {
public:
    // The view is the parent as well as the target, so the watcher is deleted with it and m_view
    // stays valid for the watcher's working life.
    explicit HoverWatcher(CTyxView* view) : QObject(view), m_view(view) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            Show(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            Show(QPoint(-1, -1));
        // The event is only observed; the view still gets it.
        return false;
    }

private:
    void Show(QPoint point) {
        const CTyxDoc* doc = m_view->GetDocument();
        if (!g_pMainFrame || !doc)
            return;
        const std::string text = HoverReadout(*doc, m_view->Options(), m_view->rect(), point);
        // The message is cleared just once when the readout turns empty. A watcher that has shown
        // nothing since its last clear leaves the pane alone, so moving over empty ground does not
        // wipe other messages.
        if (!text.empty()) {
            g_pMainFrame->m_wndStatusBar->showMessage(QString::fromStdString(text));
            m_showing = true;
        } else if (m_showing) {
            g_pMainFrame->m_wndStatusBar->clearMessage();
            m_showing = false;
        }
    }

    CTyxView* m_view;
    bool m_showing = false;
};

// The change is a plain function pointer, so only lambdas without captures fit.
void ChangeOptions(CTyxView& view, void (*change)(ViewOptions&)) {
    ViewOptions options = view.Options();
    change(options);
    view.SetOptions(options);
}

void ChooseSolidBackground(CTyxView& view) {
    const QColor chosen = QColorDialog::getColor(QColorOf(view.Options().backgroundColor), &view,
                                                 "Background Colour");
    // Cancelling the dialog gives an invalid colour; then neither the view nor the settings
    // change.
    if (!chosen.isValid())
        return;
    // Read again after the dialog, because its event loop may have let other options change while
    // it was open; an earlier copy would undo them.
    ViewOptions options = view.Options();
    options.background = ViewBackground::Solid;
    options.backgroundColor = ColorrefOf(chosen);
    view.SetOptions(options);
    RememberBackground(options);
}

// The solid colour is stored along with the kind, so choosing the grid does not lose it.
void ChooseBackground(CTyxView& view, ViewBackground background) {
    ViewOptions options = view.Options();
    options.background = background;
    view.SetOptions(options);
    RememberBackground(options);
}

// The modes share one field and so exclude each other: choosing MaskInspector during ImageOnly
// switches straight over, and choosing it again returns to Normal.
void ToggleMode(ViewOptions& o, ViewMode mode) {
    o.mode = o.mode == mode ? ViewMode::Normal : mode;
}

void CopyFrame(CMainFrame& frame, const CTyxView& view) {
    const QString reason = CopyFrameToClipboard(view);
    if (!reason.isEmpty())
        frame.m_wndStatusBar->showMessage("Couldn't copy: " + reason);
}

// Ticked, the option keeps the colours every open file has now.
void ToggleRememberColors(const CMainFrame& frame) {
    SetRemembersColorsPerFile(!RemembersColorsPerFile());
    if (!RemembersColorsPerFile())
        return;
    for (QMdiSubWindow* window : frame.GetMdiArea()->subWindowList())
        if (auto* view = window->findChild<CTyxView*>(); view && view->GetDocument())
            RememberFileColors(*view->GetDocument());
}

} // namespace

bool OnViewToolCommand(CMainFrame& frame, UINT nID, CommandStatus* pState) {
    CTyxView* view = ActiveView(frame);
    const bool on = view != nullptr;
    const ViewOptions options = on ? view->Options() : ViewOptions{};
    switch (nID) {
    case ID_VIEW_MASK_INSPECTOR:
        return TakeCommand(
            pState,
            [view] {
                ChangeOptions(*view,
                              [](ViewOptions& o) { ToggleMode(o, ViewMode::MaskInspector); });
            },
            on, options.mode == ViewMode::MaskInspector);
    case ID_VIEW_IMAGE_ONLY:
        return TakeCommand(
            pState,
            [view] {
                ChangeOptions(*view, [](ViewOptions& o) { ToggleMode(o, ViewMode::ImageOnly); });
            },
            on, options.mode == ViewMode::ImageOnly);
    case ID_VIEW_TILE_ANCHOR:
        return TakeCommand(
            pState,
            [view] {
                ChangeOptions(*view, [](ViewOptions& o) { o.showTileAnchor = !o.showTileAnchor; });
            },
            on, options.showTileAnchor);
    case ID_VIEW_MASK_LEGEND:
        return TakeCommand(
            pState,
            [view] { ChangeOptions(*view, [](ViewOptions& o) { o.showLegend = !o.showLegend; }); },
            on, options.showLegend);
    case ID_VIEW_BACKGROUND_GRID:
        return TakeCommand(
            pState, [view] { ChooseBackground(*view, ViewBackground::Grid); }, on,
            options.background == ViewBackground::Grid);
    case ID_VIEW_BACKGROUND_SOLID:
        return TakeCommand(
            pState, [view] { ChooseSolidBackground(*view); }, on,
            options.background == ViewBackground::Solid);
    case ID_VIEW_BACKGROUND_CHECKER:
        return TakeCommand(
            pState, [view] { ChooseBackground(*view, ViewBackground::Checkerboard); }, on,
            options.background == ViewBackground::Checkerboard);
    case ID_VIEW_REMEMBER_COLORS:
        return TakeCommand(
            pState, [&frame] { ToggleRememberColors(frame); }, true, RemembersColorsPerFile());
    case ID_EDIT_COPY:
        return TakeCommand(
            pState, [view, &frame] { CopyFrame(frame, *view); }, on);
    case ID_FILE_EXPORT:
        return TakeCommand(
            pState, [view, &frame] { RunExportDialog(*view, &frame); }, on);
    default:
        return false;
    }
}

void PrepareViewToolActions(CMainFrame& frame) {
    // Qt ignores a checked state on an action that is not checkable, so this has to come before
    // the states are shown. Ids without an action are skipped.
    for (UINT id :
         {ID_VIEW_MASK_INSPECTOR, ID_VIEW_IMAGE_ONLY, ID_VIEW_TILE_ANCHOR, ID_VIEW_BACKGROUND_GRID,
          ID_VIEW_BACKGROUND_SOLID, ID_VIEW_BACKGROUND_CHECKER, ID_VIEW_REMEMBER_COLORS})
        if (QAction* action = frame.FindCommand(id))
            action->setCheckable(true);
    // Beside the accelerator table, which keeps the original keys alone.
    if (QAction* mask = frame.FindCommand(ID_VIEW_MASK_INSPECTOR))
        mask->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
}

void PrepareViewTools(CTyxView& view) {
    // The mark sits on the view itself. Without it, each further call would add another hover
    // filter and put the remembered background over one chosen since.
    if (view.property(kPreparedProperty).toBool())
        return;
    view.setProperty(kPreparedProperty, true);
    ViewOptions options = view.Options();
    LoadRememberedBackground(options);
    view.SetOptions(options);
    // Without tracking, Qt sends mouse moves only while a button is held, and the readout would
    // not follow a free pointer.
    view.setMouseTracking(true);
    view.installEventFilter(new HoverWatcher(&view));
}

void RestoreFileColors(CTyxDoc& doc, const QString& path) {
    TintColors colors{};
    // The store is asked only when the setting is on; if either test fails, the document keeps the
    // colours it has.
    if (RemembersColorsPerFile() && LoadFileColors(path, &colors))
        std::copy(colors.begin(), colors.end(), doc.m_colors);
}

void ApplyTintColors(CMainFrame& frame, const TintColors& colors) {
    CTyxView* view = ActiveView(frame);
    CTyxDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // The document comes first, since the bar, the repaint and the saving below all take the
    // colours from it.
    std::copy(colors.begin(), colors.end(), doc->m_colors);
    frame.LoadSelectionBar(*doc);
    view->RepaintChanged();
    RememberActiveColors(frame);
}

TintColors ActiveTintColors(const CMainFrame& frame) {
    TintColors colors{};
    if (CTyxView* view = ActiveView(frame); view && view->GetDocument())
        std::copy(std::begin(view->GetDocument()->m_colors),
                  std::end(view->GetDocument()->m_colors), colors.begin());
    return colors;
}

void RememberFileColors(const CTyxDoc& doc) {
    if (RemembersColorsPerFile() && !doc.GetPathName().empty()) {
        TintColors colors{};
        std::copy(std::begin(doc.m_colors), std::end(doc.m_colors), colors.begin());
        SaveFileColors(QStringFromUtf8Path(doc.GetPathName().str()), colors);
    }
}

void RememberActiveColors(const CMainFrame& frame) {
    CTyxView* view = ActiveView(frame);
    if (view && view->GetDocument() && RemembersColorsPerFile())
        SaveFileColors(QStringFromUtf8Path(view->GetDocument()->GetPathName().str()),
                       ActiveTintColors(frame));
}
