// Dialogs on templates: controls in dialog units, widened where their text
// would not fit; data exchange both ways in the declared order; the failing
// integer field; modal runs ended by Enter and Escape.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "test_app.h"

namespace testapp {
namespace {

// Dialog units round half away from zero, negative values too, and the
// product of a large value and the base does not overflow.
TEST(DialogUnitsTest, RoundLikeMulDivInSixtyFourBits) {
    struct Case {
        int value, numerator, denominator, expected;
    };
    // 6 * 3 / 4 is 4.5 and goes to 5, while -4.5 goes to -5. One billion times 8 passes 32 bits
    // before the division brings it back to 2 billion, which fits an int.
    const Case cases[] = {
        {7, 3, 4, 5},
        {6, 3, 4, 5},
        {5, 3, 4, 4},
        {-6, 3, 4, -5},
        {-7, 3, 4, -5},
        {-5, 3, 4, -4},
        {1000000000, 8, 4, 2000000000},
        {-1000000000, 8, 4, -2000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
    // Horizontal units are value * 6 / 4 pixels here, vertical ones value * 13 / 8.
    const DialogUnits units{6, 13};
    EXPECT_EQ(units.ToPixelsX(-1), -2); // -1.5
    EXPECT_EQ(units.ToPixelsY(-1), -2); // -1.625
    EXPECT_EQ(units.ToPixelsX(3), 5);   // 4.5
    // Width and height are converted on their own. Converting the edges instead would put the
    // right one at 3 * 6 / 4 = 4.5, so 5, and make the width 7 rather than 6.
    EXPECT_EQ(units.ToPixels(-1, 1, 4, 8), QRect(-2, 2, 6, 13));
}

inline constexpr UINT kEditA = 1001, kEditS = 1002, kEditB = 1003, kCheck = 1004, kRadio1 = 1005,
                      kRadio2 = 1006, kLabel = 1007;
constexpr DWORD kVisible = 0x40000000 | WS_VISIBLE;

// The order of the items matters: the first one with WS_TABSTOP gets the focus, and the two items
// with WS_GROUP enclose the radio buttons, which keeps the check box out of their group.
const DialogItem kItems[] = {
    {ControlClass::Edit, kEditA, "", 10, 10, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Edit, kEditS, "", 10, 25, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Edit, kEditB, "", 10, 40, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Button, kCheck, "Check", 10, 55, 60, 10,
     kVisible | WS_TABSTOP | BS_AUTOCHECKBOX},
    {ControlClass::Static, IDC_STATIC, "Pick:", 10, 70, 30, 8, kVisible | WS_GROUP},
    {ControlClass::Button, kRadio1, "One", 40, 70, 40, 10, kVisible | BS_AUTORADIOBUTTON},
    {ControlClass::Button, kRadio2, "Two", 80, 70, 40, 10, kVisible | BS_AUTORADIOBUTTON},
    {ControlClass::Button, IDC_STATIC, "", 0, 0, 1, 1, 0x40000000 | WS_GROUP | BS_GROUPBOX},
    {ControlClass::Static, kLabel, "A label far longer than its place", 60, 10, 20, 8, kVisible},
    {ControlClass::Button, IDOK, "OK", 10, 90, 50, 14, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlClass::Button, IDCANCEL, "Cancel", 70, 90, 50, 14, kVisible | WS_TABSTOP},
};
const DialogTemplate kDialog{200, "Test Dialog", 0, 130, 110, "MS Sans Serif", 8, kItems};
const DialogItem kOkOnly[] = {
    {ControlClass::Button, IDOK, "OK", 10, 10, 50, 14, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
// Has no edit control at all, so an exchange that asks for one must fail.
const DialogTemplate kBadDialog{201, "Bad", 0, 70, 30, "MS Sans Serif", 8, kOkOnly};

// Exchanges an integer, a string, another integer and a check box, so a failure in the third field
// has fields on both sides of it.
class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(&kDialog) {}
    // The same calls serve both directions, and their order decides which members are already
    // taken when a field fails.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditA, m_a);
        DDX_Text(pDX, kEditS, m_s);
        DDX_Text(pDX, kEditB, m_b);
        DDX_Check(pDX, kCheck, m_c);
    }
    // These starting values also show, after a failed or cancelled exchange, that a member was
    // left alone.
    int m_a = 7;
    CString m_s = "hi";
    int m_b = -3;
    BOOL m_c = TRUE;
};

class DialogTest : public FrameworkTest {
protected:
    static QLineEdit* Edit(TestDialog& dialog, UINT id) { return dialog.Item<QLineEdit>(id); }
    static QAbstractButton* Button(TestDialog& dialog, UINT id) {
        return dialog.Item<QAbstractButton>(id);
    }
};

TEST_F(DialogTest, InitialExchangeFillsControlsAndFocusesFirstTabStop) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Edit(dialog, kEditA)->text(), "7");
    EXPECT_EQ(Edit(dialog, kEditS)->text(), "hi");
    EXPECT_EQ(Edit(dialog, kEditB)->text(), "-3");
    EXPECT_TRUE(Button(dialog, kCheck)->isChecked());
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, kEditA));
    EXPECT_EQ(dialog.windowTitle(), "Test Dialog");
}

TEST_F(DialogTest, ControlsToMembers) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // Blanks around the number and, below, a leading plus sign are accepted.
    Edit(dialog, kEditA)->setText(" 42 ");
    Edit(dialog, kEditS)->setText("text");
    Edit(dialog, kEditB)->setText("+5");
    // The box starts checked from m_c, so one click clears it.
    Button(dialog, kCheck)->click();
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_a, 42);
    EXPECT_EQ(dialog.m_s, "text");
    EXPECT_EQ(dialog.m_b, 5);
    EXPECT_EQ(dialog.m_c, 0);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(DialogTest, FieldWithoutIntegerStopsTheExchangeThere) {
    // Covers no digits, trailing letters, a blank after the sign, and numbers too large for int;
    // 2147483648 is just one too many.
    for (const char* bad : {"", "abc", "3x", "- 4", "99999999999", "2147483648"}) {
        SCOPED_TRACE(bad);
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        Edit(dialog, kEditA)->setText("12");
        Edit(dialog, kEditS)->setText("new");
        Edit(dialog, kEditB)->setText(bad);
        Button(dialog, kCheck)->click();
        // The recorder lives through the whole loop, so boxes are counted relative to this round.
        const size_t before = m_boxes->boxes().size();
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        // Fields before the bad one are taken; it and the rest keep their values.
        EXPECT_EQ(dialog.m_a, 12);
        EXPECT_EQ(dialog.m_s, "new");
        EXPECT_EQ(dialog.m_b, -3);
        // The click cleared the control, but its exchange comes after the bad field and was not
        // reached.
        EXPECT_EQ(dialog.m_c, TRUE);
        ASSERT_EQ(m_boxes->boxes().size(), before + 1);
        const RecordedBox& box = m_boxes->boxes().back();
        EXPECT_EQ(box.text, "Please enter an integer.");
        EXPECT_EQ(box.caption, "testapp");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
        // The focus moves to the field that has to be corrected.
        EXPECT_EQ(dialog.focusWidget(), Edit(dialog, kEditB));
    }
}

TEST_F(DialogTest, ExchangeWithMissingControlFails) {
    class Missing : public CDialog {
    public:
        Missing() : CDialog(&kBadDialog) {}
        // Control 1001 is not in kBadDialog, so the exchange has nothing to read and m_value stays
        // 1.
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_value); }
        int m_value = 1;
    } dialog;
    ASSERT_TRUE(dialog.Create()); // OnInitDialog's exchange fails quietly
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_value, 1);
}

TEST_F(DialogTest, RadioButtonsOfOneGroupExcludeEachOther) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    Button(dialog, kRadio1)->click();
    Button(dialog, kRadio2)->click();
    EXPECT_FALSE(Button(dialog, kRadio1)->isChecked());
    EXPECT_TRUE(Button(dialog, kRadio2)->isChecked());
    // The check box began checked and lies outside the group, so the clicks on the radio buttons
    // leave it alone.
    EXPECT_TRUE(Button(dialog, kCheck)->isChecked());
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsAndTextIsNeverCut) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The pixel size of a dialog unit depends on the font, so the expected positions are computed
    // from the dialog's own font.
    const DialogUnits units = DialogBaseUnits(dialog.font());
    ASSERT_GT(units.baseX, 0);
    const QRect edit = Edit(dialog, kEditB)->geometry();
    // Adding half the divisor rounds a positive value to the nearest pixel: with a base of 7, 10 *
    // 7 is 70, and 72 / 4 gives 18 for 17.5.
    EXPECT_EQ(edit.x(), (10 * units.baseX + 2) / 4);
    EXPECT_EQ(edit.y(), (40 * units.baseY + 4) / 8);
    EXPECT_EQ(edit.width(), (40 * units.baseX + 2) / 4);
    // Only a lower bound, since the dialog may grow to hold the widened label.
    EXPECT_GE(dialog.width(), (130 * units.baseX + 2) / 4);
    auto* label = dialog.Item<QLabel>(kLabel);
    EXPECT_EQ(label->x(), (60 * units.baseX + 2) / 4);
    EXPECT_GE(label->width(), label->sizeHint().width()) << "widened to its text";
    EXPECT_LE(label->geometry().right(), dialog.width()) << "the dialog holds it";
}

// Runs `action` on the modal dialog once it is up.
void WhenModal(std::function<void(QDialog*)> action) {
    // DoModal blocks its caller, so the action is queued beforehand and runs from the dialog's own
    // event loop. It has to end the dialog, or DoModal does not return.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

TEST_F(DialogTest, EnterTakesTheFieldsAndEndsWithOk) {
    TestDialog dialog;
    WhenModal([](QDialog* widget) {
        // The focus starts on the first tab stop, kEditA, so the typed text ends up in m_a.
        auto* edit = qobject_cast<QLineEdit*>(widget->focusWidget());
        ASSERT_NE(edit, nullptr);
        // Without the selection the digits would be added to the 7 already there.
        edit->selectAll();
        QTest::keyClicks(edit, "55");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_a, 55);
}

TEST_F(DialogTest, EnterWithBadFieldKeepsTheDialogOpenAndEscapeCancels) {
    TestDialog dialog;
    WhenModal([](QDialog* widget) {
        auto* edit = qobject_cast<QLineEdit*>(widget->focusWidget());
        // Not an integer, so Return fails the exchange and the dialog must stay up for Escape to
        // close.
        edit->setText("x");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(widget->isVisible());
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_a, 7);
    // The one box comes from Return; Escape ends the dialog without checking the fields again.
    EXPECT_EQ(m_boxes->boxes().size(), 1u);
}

TEST_F(DialogTest, MissingTemplateRunsNothing) {
    CDialog dialog(nullptr);
    // Differs from both IDOK and IDCANCEL, so a caller can tell that no dialog ran.
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
} // namespace testapp
