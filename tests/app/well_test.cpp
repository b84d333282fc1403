// The colour wells: a new well is black, the program's colours report
// nothing, a colour picked from the palette or the colour dialog goes to
// the active document and repaints its window at once.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/color_palette.h"
#include "app_fixture.h"

namespace apptest {
namespace {

// The colour in the middle of the well's swatch, as painted.
QColor SwatchColor(QAbstractButton* well) {
    const QImage image = well->grab().toImage();
    return image.pixelColor(image.width() / 3, image.height() / 2);
}

// Clicks the well and, in its palette, the cell `index`.
void PickFromPalette(QAbstractButton* well, int index) {
    QTest::mouseClick(well, Qt::LeftButton);
    auto* palette = dynamic_cast<ColorPalettePopup*>(QApplication::activePopupWidget());
    ASSERT_NE(palette, nullptr);
    auto* cell = palette->findChild<QToolButton*>(QString("colour%1").arg(index));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

COLORREF ColorRefOf(QColor color) {
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

TEST_F(AppTest, NewWellsShowBlack) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m_frame->m_wndWells[i]->GetColor(), RGB(0, 0, 0));
        EXPECT_EQ(SwatchColor(WellWidget(i)), QColor(Qt::black)) << i;
        EXPECT_EQ(WellWidget(i)->text(), "") << "the template's text never shows";
    }
}

TEST_F(AppTest, ColourPickedInWellFiveGoesToTheDocumentsColourFive) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "tint.tyx"));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    Type(IDC_VIEW, "1"); // a view whose mask uses tint 5 in its frame
    const QImage before = OnScreen(view);
    const int cell = 16; // red
    PickFromPalette(WellWidget(5), cell);
    const COLORREF red = ColorRefOf(ColorPalettePopup::PaletteColor(cell));
    EXPECT_EQ(m_frame->m_wndWells[5]->GetColor(), red);
    EXPECT_EQ(SwatchColor(WellWidget(5)), ColorPalettePopup::PaletteColor(cell));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(doc->m_colors[i], i == 5 ? red : RGB(0, 0, 0)) << i;
    const QImage after = OnScreen(view);
    EXPECT_EQ(after, Expected(view));
    EXPECT_NE(after, before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(AppTest, MoreColoursTakesTheColourDialogsChoice) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "dialog.tyx"));
    ASSERT_NE(doc, nullptr);
    for (bool accept : {false, true}) {
        QTest::mouseClick(WellWidget(2), Qt::LeftButton);
        auto* palette = dynamic_cast<ColorPalettePopup*>(QApplication::activePopupWidget());
        ASSERT_NE(palette, nullptr);
        auto* more = palette->findChild<QPushButton*>("moreColours");
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->text(), "More colours...");
        WhenModalShows([accept](QWidget* dialog) {
            auto* colours = qobject_cast<QColorDialog*>(dialog);
            ASSERT_NE(colours, nullptr);
            colours->setCurrentColor(QColor(10, 200, 30));
            accept ? colours->accept() : colours->reject();
        });
        QTest::mouseClick(more, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(doc->m_colors[2], accept ? RGB(10, 200, 30) : RGB(0, 0, 0)) << accept;
    }
    EXPECT_EQ(OnScreen(ActiveView()), Expected(ActiveView()));
}

// Colours set by the program (as activation does) report nothing: the
// document keeps its own.
TEST_F(AppTest, ColoursSetByTheProgramChangeNoDocument) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "quiet.tyx"));
    ASSERT_NE(doc, nullptr);
    m_frame->m_wndWells[3]->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(m_frame->m_wndWells[3]->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(SwatchColor(WellWidget(3)), QColor(1, 2, 3));
    EXPECT_EQ(doc->m_colors[3], RGB(0, 0, 0));
}

TEST_F(AppTest, ColourChangesFromOtherControlsAreIgnored) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "foreign.tyx"));
    ASSERT_NE(doc, nullptr);
    m_frame->m_wndWells[0]->SetColor(RGB(9, 9, 9));
    for (UINT id : {IDC_COLOR0 - 1, IDC_COLOR7 + 1, IDC_VIEW})
        m_frame->m_wndDlgBar->OnWellColorChanged(id, RGB(9, 9, 9));
    for (COLORREF color : doc->m_colors)
        EXPECT_EQ(color, RGB(0, 0, 0));
    // Through the selection bar's relay, as a well signals it.
    m_frame->m_wndDlgBar->OnWellColorChanged(IDC_COLOR0, RGB(9, 9, 9));
    EXPECT_EQ(doc->m_colors[0], RGB(9, 9, 9));
}

// Without a document window a colour stays in the well; an activated
// window shows its own colours again (black for a new document).
TEST_F(AppTest, ColourWithoutADocumentStaysInTheWellUntilActivation) {
    PickFromPalette(WellWidget(6), 13);
    EXPECT_EQ(m_frame->m_wndWells[6]->GetColor(), ColorRefOf(ColorPalettePopup::PaletteColor(13)));
    CTyxDoc* doc = Open(Pack(Sprite{}, "later.tyx"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_colors[6], RGB(0, 0, 0));
    EXPECT_EQ(m_frame->m_wndWells[6]->GetColor(), RGB(0, 0, 0));
}

} // namespace
} // namespace apptest
