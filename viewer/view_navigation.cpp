// CTyxView: zoom, scrolling, stepping and the mouse.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

#include "viewer/frame_picture.h"
#include "viewer/tyx_view.h"
#include "viewer/view_overlay.h"

namespace {

// Index `value + delta` among `count`, wrapping at both ends.
int32_t Wrapped(int32_t value, int32_t delta, int32_t count) {
    // Without views or cycles the remainder below would divide by zero.
    if (count <= 0)
        return 0;
    // The remainder takes the sign of the sum, so a negative one is moved up by count: value 0,
    // delta -1, count 8 gives -1 and then 7.
    const int64_t next = (int64_t{value} + delta) % count;
    return static_cast<int32_t>(next < 0 ? next + count : next);
}

// The zoomed-picture offset that keeps frame position `framePos` (in source
// pixels) at `screenPos` within the area.
int32_t ScrollKeeping(double framePos, ZoomFactor zoom, int screenPos) {
    // Position 10 at 2:1 lies 20 zoomed pixels into the frame, so showing it at screen position 5
    // needs a scroll of 15. The result is not clamped and may be negative.
    return static_cast<int32_t>(std::lround(framePos * zoom.up / zoom.down - screenPos));
}

} // namespace

// Gives the zoom in effect, which can differ from m_options.zoom when fit is on. The all-views
// mode measures against the first cell's picture instead of the whole window. ZoomIn and ZoomOut
// step from this value, so they continue from the size on screen.
ZoomFactor CTyxView::ShownZoom() const {
    const CTyxDoc* doc = GetDocument();
    if (!doc)
        return m_options.zoom;
    QRect area = PictureArea();
    if (m_options.allViews) {
        const std::vector<QRect> cells = CellRects();
        area = cells.empty() ? QRect() : CellPicture(cells.front());
    }
    const FrameExtent frame = FrameSizeOf(*doc, doc->m_nCurView);
    return EffectiveZoom(m_options, frame.width, frame.height, area.width(), area.height());
}

QRect CTyxView::PictureArea() const {
    // isHidden() tells the bar's own state, while isVisible() would also be false as long as the
    // window itself is not shown. The result depends on UpdateScrollBars having set that state for
    // the present size.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QRect(0, 0, width() - (m_vBar->isHidden() ? 0 : barWidth),
                 height() - (m_hBar->isHidden() ? 0 : barWidth));
}

// Bars show when the zoomed frame is larger than the window. At 1x (the
// plain picture) and with Fit there are none: the frame fits, or the window
// says it is too small.
void CTyxView::UpdateScrollBars() {
    const CTyxDoc* doc = GetDocument();
    const bool pannable = doc && doc->m_nCycles > 0 && !m_options.allViews && !m_options.fit &&
                          !(m_options.zoom == ZoomFactor{});
    const FrameExtent frame = doc ? FrameSizeOf(*doc, doc->m_nCurView) : FrameExtent{};
    // Zero lengths make both bars unneeded, which also resets the scroll to 0 below.
    const int64_t zw = pannable ? ZoomedLength(frame.width, m_options.zoom) : 0;
    const int64_t zh = pannable ? ZoomedLength(frame.height, m_options.zoom) : 0;
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool needH = zw > width(), needV = zh > height();
    // A bar takes room from the other axis and can make the second bar necessary. In a 100 by 100
    // window with 16 pixel bars, a 120 by 90 picture needs the horizontal bar, which leaves 84
    // rows, so the vertical one is needed too. One pass is enough, because the next line can only
    // turn needH on when needV is already set.
    needV = needV || (needH && zh > height() - barWidth);
    needH = needH || (needV && zw > width() - barWidth);
    const int areaW = width() - (needV ? barWidth : 0), areaH = height() - (needH ? barWidth : 0);
    // When a bar is needed the zoomed length exceeds the area, so the upper bound is positive, as
    // std::clamp requires.
    m_options.scrollX = needH ? int32_t(std::clamp<int64_t>(m_options.scrollX, 0, zw - areaW)) : 0;
    m_options.scrollY = needV ? int32_t(std::clamp<int64_t>(m_options.scrollY, 0, zh - areaH)) : 0;
    // setRange and setValue can emit valueChanged, so the flag stays up while the bars are being
    // matched to the options.
    m_syncingBars = true;
    m_hBar->setVisible(needH);
    m_vBar->setVisible(needV);
    m_hBar->setGeometry(0, height() - barWidth, areaW, barWidth);
    m_vBar->setGeometry(width() - barWidth, 0, barWidth, areaH);
    // The range ends where the last zoomed pixel meets the area's edge: 500 pixels in an area of
    // 300 give 0 to 200.
    m_hBar->setRange(0, int(std::max<int64_t>(zw - areaW, 0)));
    m_vBar->setRange(0, int(std::max<int64_t>(zh - areaH, 0)));
    m_hBar->setPageStep(areaW);
    m_vBar->setPageStep(areaH);
    m_hBar->setSingleStep(std::max(m_options.zoom.up, 16));
    m_vBar->setSingleStep(std::max(m_options.zoom.up, 16));
    // The values follow the ranges because setValue clamps to the current range, and an old,
    // shorter range would cut a valid scroll.
    m_hBar->setValue(m_options.scrollX);
    m_vBar->setValue(m_options.scrollY);
    m_syncingBars = false;
}

// Accepts offsets outside the range, as dragging and the wheel produce them. UpdateScrollBars
// corrects them first, so UpdateChanged runs with the final scroll.
void CTyxView::ScrollTo(int32_t x, int32_t y) {
    m_options.scrollX = x;
    m_options.scrollY = y;
    UpdateScrollBars();
    UpdateChanged();
}

// Finds the frame position under the pivot at the present zoom, then picks the scroll that puts it
// back there at the new one. With the frame's left edge at -20, zoom 2:1 and the pivot at 10, the
// position is 15; at 4:1 the scroll becomes 15 * 4 - 10 = 50. In the all-views mode the scroll is
// left alone.
void CTyxView::ZoomAround(ZoomFactor zoom, QPoint pivot) {
    ViewOptions next = m_options;
    next.zoom = zoom;
    // Fit would override the zoom just chosen.
    next.fit = false;
    if (const CTyxDoc* doc = GetDocument(); doc && !m_options.allViews) {
        const QRect area = PictureArea();
        const PictureOnScreen now =
            PictureOnScreenOf(*doc, m_options, area, doc->m_nCurView, doc->m_nCurCycle);
        const double fx = double(pivot.x() - now.frame.left()) * now.zoom.down / now.zoom.up;
        const double fy = double(pivot.y() - now.frame.top()) * now.zoom.down / now.zoom.up;
        next.scrollX = ScrollKeeping(fx, zoom, pivot.x() - area.left());
        next.scrollY = ScrollKeeping(fy, zoom, pivot.y() - area.top());
    }
    SetOptions(next);
}

void CTyxView::ZoomIn() {
    ZoomAround(::ZoomIn(ShownZoom()), PictureArea().center());
}

void CTyxView::ZoomOut() {
    ZoomAround(::ZoomOut(ShownZoom()), PictureArea().center());
}

void CTyxView::ZoomFit() {
    ViewOptions next = m_options;
    next.fit = true;
    next.scrollX = next.scrollY = 0;
    SetOptions(next);
}

void CTyxView::ZoomActual() {
    ViewOptions next = m_options;
    next.fit = false;
    next.zoom = ZoomFactor{};
    next.scrollX = next.scrollY = 0;
    SetOptions(next);
}

// Playback stops first, since its next frame would move off the cycle stepped to. Stepping past
// either end wraps around.
void CTyxView::StepCycle(int32_t delta) {
    if (const CTyxDoc* doc = GetDocument()) {
        StopPlaying();
        Select(doc->m_nCurView, Wrapped(doc->m_nCurCycle, delta, doc->m_nCycles));
    }
}

// Playback goes on here: AdvancePlayback selects cycles in whichever view is current.
void CTyxView::StepView(int32_t delta) {
    if (const CTyxDoc* doc = GetDocument())
        Select(Wrapped(doc->m_nCurView, delta, doc->m_nViews), doc->m_nCurCycle);
}

// Clamps instead of wrapping. With no cycles the End key passes -1, and the upper bound of 0 turns
// that into cycle 0.
void CTyxView::SelectCycle(int32_t cycle) {
    if (const CTyxDoc* doc = GetDocument()) {
        StopPlaying();
        Select(doc->m_nCurView, std::clamp(cycle, 0, std::max(doc->m_nCycles - 1, 0)));
    }
}

void CTyxView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    // A larger window can leave the old scroll past the end, so the bars and the scroll are worked
    // out again.
    UpdateScrollBars();
}

void CTyxView::keyPressEvent(QKeyEvent* event) {
    const CTyxDoc* doc = GetDocument();
    // Ctrl and Alt combinations are left to the base class. Shift is not tested, so Shift with an
    // arrow key steps as well.
    if (!doc || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        CView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        return StepCycle(-1);
    case Qt::Key_Right:
        return StepCycle(1);
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return StepView(-1);
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return StepView(1);
    case Qt::Key_Home:
        return SelectCycle(0);
    case Qt::Key_End:
        return SelectCycle(doc->m_nCycles - 1);
    default:
        CView::keyPressEvent(event);
    }
}

void CTyxView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // One event makes one zoom step whatever the size of its delta, and the position under the
        // pointer is the pivot.
        if (delta.y() != 0)
            ZoomAround(delta.y() > 0 ? ::ZoomIn(ShownZoom()) : ::ZoomOut(ShownZoom()),
                       event->position().toPoint());
        event->accept();
        return;
    }
    if (m_hBar->isHidden() && m_vBar->isHidden()) {
        // An ignored event passes on to the parent widget.
        event->ignore();
        return;
    }
    // One notch (120) scrolls three single steps, as scroll areas do.
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    const int dx = sideways ? delta.y() : delta.x(), dy = sideways ? 0 : delta.y();
    // A positive delta means the wheel turned away from the user, which lowers the scroll.
    // Multiplying before dividing keeps small deltas: with a single step of 16, a delta of 10
    // moves 4 pixels, where 10 / 120 first would give 0.
    ScrollTo(m_options.scrollX - dx * 3 * m_hBar->singleStep() / 120,
             m_options.scrollY - dy * 3 * m_vBar->singleStep() / 120);
    event->accept();
}

void CTyxView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        return;
    }
    if (event->button() == Qt::LeftButton && m_options.allViews)
        if (const CTyxDoc* doc = GetDocument()) {
            const std::vector<QRect> cells = CellRects();
            for (size_t v = 0; v < cells.size(); ++v)
                if (cells[v].contains(event->position().toPoint())) {
                    // A cell's index is its view number. The click leaves the all-views mode and
                    // opens that view at the current cycle.
                    ViewOptions next = m_options;
                    next.allViews = false;
                    SetOptions(next);
                    Select(int32_t(v), doc->m_nCurCycle);
                    return;
                }
        }
    CView::mousePressEvent(event);
}

void CTyxView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return CView::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint(), moved = at - m_dragFrom;
    // The origin follows the pointer, so each event scrolls by its own movement only. After
    // pushing against an edge, the picture responds as soon as the pointer turns back.
    m_dragFrom = at;
    ScrollTo(m_options.scrollX - moved.x(), m_options.scrollY - moved.y());
}

void CTyxView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        m_dragging = false;
    CView::mouseReleaseEvent(event);
}

void CTyxView::ToggleAllViews() {
    ViewOptions next = m_options;
    next.allViews = !next.allViews;
    SetOptions(next);
}
