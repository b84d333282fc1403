// The compositing view: paints the document's current view and cycle over
// the grey grid through the compositing unit, on screen, on the printer and
// in the preview. Its only state is how this window shows the sprite (zoom,
// scroll, playback, all views at once); the defaults show the plain
// picture, and the printer and the preview always get the plain picture.
#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

#include "framework/view.h"
#include "viewer/compose/playback_schedule.h"
#include "viewer/playback_clock.h"
#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"
#include "viewer/window_picture.h"

class QScrollBar;

// What printing takes from a window's options.
ViewOptions PaperOptions(const ViewOptions& window);
class QTimer;

class CTyxView : public CView {
    Q_OBJECT

public:
    // Paints without erasing first (the whole area is covered by one copy),
    // with the application's icon.
    CTyxView();

    CTyxDoc* GetDocument() const;
    // Print, Print Direct, Print Preview.
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    // Tells `activated` (the frame fills its selection bar from the document
    // then), then runs the framework's step.
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(QPainter* pDC) override;
    bool OnPreparePrinting(PrintJob* pInfo) override;
    void OnBeginPrinting(QPainter* pDC, PrintJob* pInfo) override;
    void OnEndPrinting(QPainter* pDC, PrintJob* pInfo) override;
    QSize sizeHint() const override;

    const ViewOptions& Options() const { return m_options; }
    // Takes new options (scroll bars, playback timer follow) and repaints.
    void SetOptions(const ViewOptions& options);

    // Zoom steps; Ctrl+wheel zooms around the pointer, the keys around the centre.
    void ZoomAround(ZoomFactor zoom, QPoint pivot);
    void ZoomIn();
    void ZoomOut();
    void ZoomFit();
    void ZoomActual();
    // The zoom the current view's frame is shown at now (Fit resolved).
    ZoomFactor ShownZoom() const;
    // Where the picture goes: the client area less the scroll bars shown.
    QRect PictureArea() const;
    // The square between the two scroll bars when both show; empty otherwise.
    QRect ScrollCorner() const;
    // Shows or hides the scroll bars for the zoomed frame of the current view
    // (also after the document's current view changed).
    void UpdateScrollBars();

    void TogglePlay();
    void StopPlaying();
    void SetFps(int32_t fps);
    // The tick: shows the frame the schedule gives for now and waits for the next.
    void AdvancePlayback();

    // After the document's current view, cycle or colours changed: recomposes
    // what changed and repaints just that, at once (repaint() does the whole
    // window).
    void RepaintChanged();

    void ToggleAllViews();
    // The cells of the all-views mode, view i in cell i (label strip on top).
    std::vector<QRect> CellRects() const;
    // The picture part of a cell (below its label).
    QRect CellPicture(QRect cell) const;

    // Steps through cycles (wrapping) and views as the keys do.
    void StepCycle(int32_t delta);
    void StepView(int32_t delta);
    void SelectCycle(int32_t cycle);

    // The clock playback is scheduled on; null: the steady clock. Not owned:
    // it must outlive the view's playing.
    void SetPlaybackClock(const PlaybackClock* clock);

signals:
    // The view gained (bActivate) or lost activation, with a document.
    void activated(CTyxView* view, CTyxDoc* doc, bool bActivate);
    // A step or a playing frame asks for view nView, cycle nCycle. The frame
    // puts it into the selection bar's edits, as if typed; with nothing
    // connected the view sets the document's fields itself.
    void selectionStepped(CTyxView* view, int32_t nView, int32_t nCycle);
    // The options changed (zoom, playback, mode), for the status bar.
    void optionsChanged(CTyxView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The picture of the document's current view and cycle at `options`
    // into `area` (the whole window on paper), then the overlay.
    void DrawPicture(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options, QRect area,
                     int32_t view);
    void DrawAllViews(QPainter& painter, const CTyxDoc& doc, QRect clip);
    QRect LabelRect(QRect cell) const;
    ViewOptions CellOptions(const CTyxDoc& doc, int32_t view, QRect picture) const;
    // Brings the kept pictures up to the document and options; adds to
    // `changed` what now differs from the widget's last paint. False when a
    // surface cannot be made (reported; nothing is shown).
    bool RefreshPictures(QRegion* changed);
    // Recompose what changed and paint just that at the next paint.
    void UpdateChanged();
    void Select(int32_t nView, int32_t nCycle);
    void ChangeOptions(const ViewOptions& options); // tells nobody
    void ScrollTo(int32_t x, int32_t y);
    void StartPlaying();
    int64_t Now() const; // on the clock handed in, else the steady one

    // What the last refresh laid out: the mode, the picture areas and the
    // view whose label is highlighted.
    struct Layout {
        bool allViews = false;
        std::vector<QRect> areas;
        int32_t labelled = -1;
    };

    ViewOptions m_options;
    std::vector<WindowPicture> m_pictures; // the window's, or one per cell
    Layout m_layout;
    QRegion m_paintRegion; // of the paint event running
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QTimer* m_timer = nullptr;
    const PlaybackClock* m_clock = nullptr;
    PlaybackSchedule m_schedule;
    int64_t m_shownFrame = -1;
    QPoint m_dragFrom;
    bool m_dragging = false;
    bool m_syncingBars = false;
};
