// Device contexts: what drawing code needs of a window, a printer page or a
// preview page. A CDC draws through a QPainter that someone else owns
// (CPaintDC owns one on a window while it is being painted).
#pragma once

#include <QPainter>

#include "framework/afx_types.h"
#include "framework/cstring.h"

class CWnd;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

class CDC {
public:
    explicit CDC(QPainter* painter = nullptr, BOOL printing = FALSE);
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_pPainter; }
    BOOL IsPrinting() const { return m_bPrinting; }

    COLORREF SetTextColor(COLORREF color); // gives the previous colour
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode); // TRANSPARENT or OPAQUE; gives the previous mode

    // Text with its cell's top-left corner at (x, y), in the painter's font
    // and the text colour; OPAQUE fills the cell with the background colour first.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);

    // Fills a rectangle: BLACKNESS or WHITENESS.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

    // Copies a finished 16-bit RGB565 picture, rows stored bottom-up `stride`
    // bytes apart, to (x, y) at its own size. FALSE (and nothing drawn) when
    // the sizes do not describe a valid picture.
    BOOL DrawRgb565(int x, int y, int width, int height, const void* bits, int stride);

protected:
    QPainter* m_pPainter;
    BOOL m_bPrinting;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
};

// The device context of one paint of a window; only inside CWnd::OnPaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);

private:
    QPainter m_painter;
};
