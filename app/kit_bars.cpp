/*
 * Builds the kit's menu bar, toolbar and rebar over the framework's bars. The rebar's Create puts
 * a watcher on the main window, and a resize, like an added band, leads to LayoutRows. That
 * measures the bands, lets RowStarts choose where rows begin and moves the toolbar breaks only
 * when the choice differs from the one in m_rowStarts.
 */
#include "app/kit_bars.h"

#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include "framework/resources.h"

namespace {

// Lays the rebar out again whenever the frame's size changes.
class WidthWatcher : public QObject {
public:
    explicit WidthWatcher(SECReBar* rebar) : m_rebar(rebar) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The window already has its new size when this event arrives, so LayoutRows can read it;
        // returning false lets the window handle the resize as usual.
        if (event->type() == QEvent::Resize)
            m_rebar->LayoutRows();
        return false;
    }

private:
    SECReBar* m_rebar;
};

// The bands that begin a new row when `widths` are laid out in `available`.
std::vector<int> RowStarts(const std::vector<int>& widths, int available) {
    std::vector<int> starts;
    // With widths 300, 500 and 400 in 900, the sum reaches 800; the third band would make it 1200,
    // so it starts a row and the result is {2}.
    int used = 0;
    for (size_t index = 0; index < widths.size(); ++index) {
        if (index > 0 && used + widths[index] > available) {
            starts.push_back(int(index));
            used = 0;
        }
        used += widths[index];
    }
    return starts;
}

} // namespace

BOOL SECMDIMenuBar::CreateEx(DWORD, CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return Create(pParentWnd, dwStyle, nID);
}

BOOL SECMDIMenuBar::SetMenuInfo(int nCount, std::initializer_list<UINT> menus) {
    // The list is replaced before the checks, so it stays changed when FALSE is returned.
    m_menus.assign(menus.begin(), menus.end());
    if (nCount != int(m_menus.size()))
        return FALSE;
    for (UINT id : m_menus)
        if (!AfxFindMenu(id))
            return FALSE;
    return TRUE;
}

BOOL SECCustomToolBar::CreateEx(DWORD, CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CToolBar::CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(), nID);
}

SECReBar::SECReBar() = default;
SECReBar::~SECReBar() = default;

BOOL SECReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (!CReBar::Create(pParentWnd, dwCtrlStyle, dwStyle, nID))
        return FALSE;
    if (QMainWindow* window = m_pDockSite ? m_pDockSite->GetMainWindowWidget() : nullptr) {
        m_widthWatcher = std::make_unique<WidthWatcher>(this);
        window->installEventFilter(m_widthWatcher.get());
    }
    return TRUE;
}

BOOL SECReBar::AddBar(CWnd* pBar, LPCTSTR pszText, void* pbmp, DWORD dwStyle) {
    if (!CReBar::AddBar(pBar, pszText, pbmp, dwStyle))
        return FALSE;
    // Without this, an unchanged set of row starts would make LayoutRows return early.
    m_rowStarts.clear(); // the new band came without a break
    LayoutRows();
    return TRUE;
}

void SECReBar::LayoutRows() {
    QMainWindow* window = m_pDockSite ? m_pDockSite->GetMainWindowWidget() : nullptr;
    if (!window)
        return;
    std::vector<QToolBar*> bands;
    std::vector<int> widths;
    for (int index = 0; index < GetBandCount(); ++index)
        if (QToolBar* band = GetBandBar(index)->GetBand()) {
            bands.push_back(band);
            widths.push_back(band->isHidden() ? 0 : band->sizeHint().width());
        }
    const std::vector<int> starts = RowStarts(widths, window->width());
    if (starts == m_rowStarts)
        return;
    for (size_t index = 1; index < bands.size(); ++index)
        window->removeToolBarBreak(bands[index]);
    for (int start : starts)
        window->insertToolBarBreak(bands[size_t(start)]);
    m_rowStarts = starts;
}
