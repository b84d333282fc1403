// The compositing view: paints the document's current view and cycle over
// the grey grid through the compositing unit, on screen, on the printer and
// in the preview. Its only state is how this window shows the sprite (zoom,
// scroll, playback, all views); the defaults show the plain picture, and
// the printer and the preview always get the plain picture.
#pragma once

#include "framework/view.h"
#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"

class CTyxView : public CView {
public:
    // Paints without erasing first (the whole area is covered by one copy),
    // with the application's icon.
    CTyxView();

    CTyxDoc* GetDocument() const;
    // Print, Print Direct, Print Preview.
    bool OnCmdMsg(UINT nID, CCmdUI* pState) override;
    // Runs the activation hook (the application fills its selection bar from
    // the document there), then the framework's step.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(QPainter* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo) override;
    QSize sizeHint() const override;

    const ViewOptions& Options() const { return m_options; }
    // Takes new options and repaints.
    void SetOptions(const ViewOptions& options);

    // The application's part of OnActivateView; the view sits below the
    // application's frames, so they reach it through this hook.
    using ActivationHook = void (*)(CTyxView& view, CTyxDoc& doc, BOOL bActivate);
    static ActivationHook SetActivationHook(ActivationHook hook); // gives the previous one

private:
    // The picture of the document's current view and cycle at `options`
    // into the whole of `area`, then the overlay.
    void DrawPicture(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options);

    ViewOptions m_options;
};
