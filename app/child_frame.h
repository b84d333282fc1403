// The frame of each document window.
#pragma once

#include "app/kit_frames.h"

class CChildFrame : public SECMDIChildWnd {
public:
    static constexpr const char kClassName[] = "CChildFrame";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CChildFrame>(); }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
