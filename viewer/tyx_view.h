// The compositing view: paints the document's current view and cycle over
// the grey grid through the compositing unit, on screen, on the printer and
// in the preview. It keeps no state of its own.
#pragma once

#include "framework/view.h"
#include "viewer/tyx_doc.h"

class CTyxView : public CView {
public:
    CTyxView();
    ~CTyxView() override;
    static constexpr const char kClassName[] = "CTyxView";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CTyxView>(); }
    const MessageMap* GetMessageMap() const override; // Print, Print Direct, Print Preview

    CTyxDoc* GetDocument() const;

    // No background brush (erasing draws nothing), the application's icon.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Runs the activation hook (the application fills its selection bar from
    // the document there), then the framework's step.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // The application's part of OnActivateView; the view sits below the
    // application's frames, so they reach it through this hook.
    using ActivationHook = void (*)(CTyxView& view, CTyxDoc& doc, BOOL bActivate);
    static ActivationHook SetActivationHook(ActivationHook hook); // gives the previous one
};

// The application's icon (IDR_MAINFRAME), the view's class icon.
inline constexpr UINT kTyxViewIconResource = 128;
