/*
 * Sizes a document window from the area it lies in, when it has one.
 */
#include "app/child_frame.h"

#include <QMdiArea>

CChildFrame::CChildFrame() = default;

QSize CChildFrame::sizeHint() const {
    if (const QMdiArea* area = mdiArea())
        return area->viewport()->size() * 3 / 4;
    return QMdiSubWindow::sizeHint();
}
