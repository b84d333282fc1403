#include "app/child_frame.h"

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CMDIChildWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}
