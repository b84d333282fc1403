/*
 * Draws text, solid rectangles and RGB565 pictures through a QPainter. The setters only store
 * colours and background mode in the CDC, and TextOut applies them when it draws. The drawing
 * calls return FALSE when there is no painter.
 */
#include "framework/dc.h"

#include <QImage>
#include <cstring>

#include "framework/wnd.h"

namespace {

QColor ColorOf(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CDC::CDC(QPainter* painter, BOOL printing) : m_pPainter(painter), m_bPrinting(printing) {}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    if (!m_pPainter || !lpszString || nCount < 0)
        return FALSE;
    const QString text = QString::fromUtf8(lpszString, nCount);
    const QFontMetrics metrics = m_pPainter->fontMetrics();
    if (m_bkMode == OPAQUE)
        m_pPainter->fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(),
                             ColorOf(m_bkColor));
    // Other code may draw with the same painter, so its pen is put back afterwards.
    m_pPainter->save();
    m_pPainter->setPen(ColorOf(m_textColor));
    // drawText expects the baseline, while y is the cell's top: with y 20 and an ascent of 12, the
    // baseline is 32.
    m_pPainter->drawText(QPoint(x, y + metrics.ascent()), text);
    m_pPainter->restore();
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    if (!m_pPainter)
        return FALSE;
    if (dwRop == BLACKNESS)
        m_pPainter->fillRect(x, y, nWidth, nHeight, Qt::black);
    else if (dwRop == WHITENESS)
        m_pPainter->fillRect(x, y, nWidth, nHeight, Qt::white);
    else
        return FALSE;
    return TRUE;
}

BOOL CDC::DrawRgb565(int x, int y, int width, int height, const void* bits, int stride) {
    // The 64-bit arithmetic keeps width * 2 from overflowing int. A stride must cover a full row,
    // so width 5 needs at least 10 bytes.
    if (!m_pPainter || width < 0 || height < 0 || int64_t(stride) < int64_t(width) * 2)
        return FALSE;
    // An empty picture succeeds even with null bits, because no row would be read.
    if (width == 0 || height == 0)
        return TRUE;
    if (!bits)
        return FALSE;
    QImage image(width, height, QImage::Format_RGB16);
    if (image.isNull())
        return FALSE;
    const auto* rows = static_cast<const uint8_t*>(bits);
    for (int row = 0; row < height; ++row) // bottom-up rows into a top-down image
        std::memcpy(image.scanLine(height - 1 - row), rows + int64_t(row) * stride,
                    size_t(width) * 2);
    m_pPainter->drawImage(QPoint(x, y), image);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(nullptr), m_painter(pWnd->GetSafeHwnd()) {
    // The base class is constructed before m_painter, so it starts with null and gets the pointer
    // here.
    m_pPainter = &m_painter;
    m_painter.setFont(pWnd->GetSafeHwnd()->font());
}
