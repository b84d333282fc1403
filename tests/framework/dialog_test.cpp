// Dialogs on templates: data exchange both ways in the declared order, the
// failing integer field, modal runs ended by Enter and Escape.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "framework/dialog_builder.h"
#include "test_app.h"

namespace testapp {
namespace {

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kDialog) {}
    const MessageMap* GetMessageMap() const override {
        static const MessageEntry entries[] = {
            MapNotify(EN_CHANGE, kEditA, &TestDialog::OnChangeA),
        };
        static const MessageMap map{CDialog::GetMessageMap(), entries};
        return &map;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditA, m_a);
        DDX_Text(pDX, kEditS, m_s);
        DDX_Text(pDX, kEditB, m_b);
        DDX_Check(pDX, kCheck, m_c);
    }
    void OnChangeA() { ++m_changesOfA; }

    int m_a = 7;
    CString m_s = "hi";
    int m_b = -3;
    BOOL m_c = TRUE;
    int m_changesOfA = 0;
};

class DialogTest : public FrameworkTest {
protected:
    void SetText(TestDialog& dialog, UINT id, const char* text) {
        dialog.GetDlgItem(id)->SetWindowText(text);
    }
    CString TextOf(TestDialog& dialog, UINT id) {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
};

TEST_F(DialogTest, InitialExchangeFillsControlsAndFocusesFirstTabStop) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    EXPECT_EQ(TextOf(dialog, kEditA), "7");
    EXPECT_EQ(TextOf(dialog, kEditS), "hi");
    EXPECT_EQ(TextOf(dialog, kEditB), "-3");
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
    EXPECT_EQ(dialog.m_changesOfA, 1); // setting an edit's text notifies, as typing does
    EXPECT_EQ(dialog.GetSafeHwnd()->focusWidget(), dialog.GetDlgItem(kEditA)->GetSafeHwnd());
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle(), "Test Dialog");
}

TEST_F(DialogTest, ControlsToMembers) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    SetText(dialog, kEditA, " 42 ");
    SetText(dialog, kEditS, "text");
    SetText(dialog, kEditB, "+5");
    dialog.CheckDlgButton(kCheck, BST_UNCHECKED);
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_a, 42);
    EXPECT_EQ(dialog.m_s, "text");
    EXPECT_EQ(dialog.m_b, 5);
    EXPECT_EQ(dialog.m_c, 0);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(DialogTest, FieldWithoutIntegerStopsTheExchangeThere) {
    for (const char* bad : {"", "abc", "3x", "- 4", "99999999999", "2147483648"}) {
        SCOPED_TRACE(bad);
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(kDialog));
        SetText(dialog, kEditA, "12");
        SetText(dialog, kEditS, "new");
        SetText(dialog, kEditB, bad);
        dialog.CheckDlgButton(kCheck, BST_UNCHECKED);
        const size_t before = m_boxes->boxes().size();
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        // Fields before the bad one are taken; it and the rest keep their values.
        EXPECT_EQ(dialog.m_a, 12);
        EXPECT_EQ(dialog.m_s, "new");
        EXPECT_EQ(dialog.m_b, -3);
        EXPECT_EQ(dialog.m_c, TRUE);
        ASSERT_EQ(m_boxes->boxes().size(), before + 1);
        const RecordedBox& box = m_boxes->boxes().back();
        EXPECT_EQ(box.text, "Please enter an integer.");
        EXPECT_EQ(box.caption, "testapp");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(dialog.GetSafeHwnd()->focusWidget(), dialog.GetDlgItem(kEditB)->GetSafeHwnd());
    }
}

TEST_F(DialogTest, ExchangeWithMissingControlFails) {
    class Missing : public CDialog {
    public:
        Missing() : CDialog(kBadDialog) {}
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditA, m_value); }
        int m_value = 1;
    } dialog;
    ASSERT_TRUE(dialog.Create(kBadDialog)); // OnInitDialog's exchange fails quietly
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_value, 1);
}

TEST_F(DialogTest, RadioButtonsOfOneGroupExcludeEachOther) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.CheckDlgButton(kRadio1, BST_CHECKED);
    static_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio2)->GetSafeHwnd())->click();
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadio1), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadio2), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnits) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialog));
    const DialogUnits units = DialogBaseUnits(dialog.GetSafeHwnd()->font());
    ASSERT_GT(units.baseX, 0);
    const QRect edit = dialog.GetDlgItem(kEditB)->GetSafeHwnd()->geometry();
    EXPECT_EQ(edit.x(), (10 * units.baseX + 2) / 4);
    EXPECT_EQ(edit.y(), (40 * units.baseY + 4) / 8);
    EXPECT_EQ(edit.width(), (40 * units.baseX + 2) / 4);
    EXPECT_EQ(dialog.GetSafeHwnd()->width(), (130 * units.baseX + 2) / 4);
}

// Runs `action` on the modal dialog once it is up.
void WhenModal(std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

TEST_F(DialogTest, EnterTakesTheFieldsAndEndsWithOk) {
    TestDialog dialog;
    WhenModal([](QDialog* widget) {
        auto* edit = qobject_cast<QLineEdit*>(widget->focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "55");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_a, 55);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, EnterWithBadFieldKeepsTheDialogOpenAndEscapeCancels) {
    TestDialog dialog;
    WhenModal([](QDialog* widget) {
        auto* edit = qobject_cast<QLineEdit*>(widget->focusWidget());
        edit->setText("x");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(widget->isVisible());
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_a, 7);
    EXPECT_EQ(m_boxes->boxes().size(), 1u);
}

TEST_F(DialogTest, MissingTemplateRunsNothing) {
    CDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
} // namespace testapp
