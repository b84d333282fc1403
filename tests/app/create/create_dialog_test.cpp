// The Create dialog filled as a user would: what it shows on opening, what
// each press of Create hands the packer, what it remembers, and its messages.
#include <QApplication>
#include <QDir>
#include <QPushButton>

#include "app/selections.h"
#include "create_fixture.h"
#include <QLabel>

#include "framework/dialog.h"
#include "platform/system_error.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

namespace createtest {
namespace {

// The order matters: two tests pair these fields by index with the numbers they type, then check
// single packer arguments by name. Moving an entry here means moving its number there.
constexpr UINT kNumericFields[] = {IDC_NUMBER_CYCLES, IDC_X_OFFSET,   IDC_Y_OFFSET,  IDC_TILE_WIDTH,
                                   IDC_TILE_HEIGHT,   IDC_TILE_MID_X, IDC_TILE_MID_Y};
constexpr UINT kScaleButtons[] = {IDC_CLOSEUP, IDC_INDOORS, IDC_OUTDOORS, IDC_AREA};

// The fallback "unset" tells a value that was never stored from one stored empty, which reads back
// as "".
std::string Remembered(const char* name) {
    return ReadSelection("Selections", name, "unset").str();
}

// Relies on an empty store, as remembered values would otherwise take the place of these defaults.
TEST_F(CreateDialogTest, FirstOpeningShowsDefaults) {
    CTYXDlg& dialog = Open();
    EXPECT_EQ(dialog.windowTitle(), "Create TYX");
    for (UINT path : {IDC_BASE_FILE_NAME, IDC_MASK_FILE, IDC_OUTPUT_FILE})
        EXPECT_EQ(Edit(path)->text(), "") << path;
    EXPECT_EQ(Edit(IDC_NUMBER_CYCLES)->text(), "1");
    for (UINT field : kNumericFields) {
        if (field != IDC_NUMBER_CYCLES) {
            EXPECT_EQ(Edit(field)->text(), "0") << field;
        }
    }
    EXPECT_TRUE(Button(IDC_HAS_MASK)->isChecked());
    EXPECT_FALSE(Button(IDC_MULTIPLE_VIEWS)->isChecked());
    // One comparison covers both sides: outdoors must be checked and the other three must not.
    for (UINT scale : kScaleButtons)
        EXPECT_EQ(Button(scale)->isChecked(), scale == IDC_OUTDOORS) << scale;
    // The first tab stop, Create, has the focus; Enter presses it.
    EXPECT_EQ(dialog.focusWidget(), Button(IDOK));
    EXPECT_TRUE(static_cast<QPushButton*>(Button(IDOK))->isDefault());
}

TEST_F(CreateDialogTest, LaidOutFromDialogUnits) {
    CTYXDlg& dialog = Open();
    // The numbers below are dialog units, converted with the font in use, so they hold for other
    // fonts too.
    const DialogUnits units = DialogBaseUnits(dialog.font());
    EXPECT_EQ(dialog.size(), QSize(units.ToPixelsX(298), units.ToPixelsY(257)));
    EXPECT_EQ(Edit(IDC_BASE_FILE_NAME)->x(), units.ToPixelsX(69));
    EXPECT_EQ(Button(IDOK)->geometry(), units.ToPixels(91, 236, 50, 14));
    EXPECT_EQ(Button(IDCANCEL)->geometry(), units.ToPixels(157, 236, 50, 14));
    EXPECT_EQ(Button(IDC_AREA)->geometry(), units.ToPixels(128, 161, 31, 10));
    EXPECT_EQ(Edit(IDC_TILE_MID_Y)->geometry(), units.ToPixels(201, 71, 40, 12));
    EXPECT_EQ(Button(IDC_MULTIPLE_VIEWS)->text(),
              "Has multiple views (file names extended by _00, _01 etc.)");
    // Radio buttons are reached by clicking, not by Tab.
    EXPECT_FALSE(Button(IDC_AREA)->focusPolicy() & Qt::TabFocus);
    // The focus policy is a set of bits, so the Tab bit is tested alone, whatever else the edit
    // accepts.
    EXPECT_TRUE(Edit(IDC_X_OFFSET)->focusPolicy() & Qt::TabFocus);
}

// No text is cut off at the default font: "(All in the same file)" is wider
// than its 61 units.
TEST_F(CreateDialogTest, NoTextIsCut) {
    CTYXDlg& dialog = Open();
    QStringList cut;
    // Walks the dialog's children instead of a list of ids, so a control added later is checked
    // without a change here.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(control);
        auto* button = qobject_cast<QAbstractButton*>(control);
        // A push button's size hint includes its frame and margins, more than the text itself
        // needs, so only the text is measured. For the other controls the hint is used, which for
        // check boxes and radio buttons includes the indicator.
        const int needed = qobject_cast<QPushButton*>(control)
                               ? control->fontMetrics().horizontalAdvance(button->text())
                               : control->sizeHint().width();
        // Controls without text are passed over. right() is the last column inside a control: in a
        // dialog 300 wide, 299 still fits and 300 is already outside.
        if ((label && !label->text().isEmpty()) || (button && !button->text().isEmpty()))
            if (control->width() < needed || control->geometry().right() >= dialog.width())
                cut << (label ? label->text() : button->text());
    }
    // Compared as a list rather than by its size, so that a failure prints the texts that do not
    // fit.
    EXPECT_EQ(cut, QStringList());
}

TEST_F(CreateDialogTest, ScaleButtonsExcludeEachOtherAndSetTheFlag) {
    struct Case {
        UINT button;
        bool mask;
        uint32_t flags;
    };
    // The lowest bit follows the mask check box and one higher bit gives the scale: outdoors is
    // 0x40000, and 0x40001 with a mask.
    const Case cases[] = {
        {IDC_CLOSEUP, true, 0x10001},  {IDC_CLOSEUP, false, 0x10000},
        {IDC_INDOORS, true, 0x20001},  {IDC_INDOORS, false, 0x20000},
        {IDC_OUTDOORS, true, 0x40001}, {IDC_OUTDOORS, false, 0x40000},
        {IDC_AREA, true, 0x80001},     {IDC_AREA, false, 0x80000},
    };
    // One dialog serves all the cases, so each click must also clear the scale chosen by the case
    // before.
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Click(c.button);
        for (UINT scale : kScaleButtons)
            EXPECT_EQ(Button(scale)->isChecked(), scale == c.button);
        SetChecked(IDC_HAS_MASK, c.mask);
        PressCreate();
        // Must stop the test when it fails, since back() on an empty list is undefined.
        ASSERT_FALSE(PackRecorder::calls.empty());
        EXPECT_EQ(PackRecorder::calls.back().flags, c.flags);
    }
    // The recorder keeps every call, so this shows that each press packed exactly once.
    EXPECT_EQ(PackRecorder::calls.size(), std::size(cases));
}

// Nothing is typed or clicked first, so this also shows that empty paths still reach the packer.
TEST_F(CreateDialogTest, DefaultScaleIsOutdoors) {
    Open();
    PressCreate();
    ASSERT_EQ(PackRecorder::calls.size(), 1u);
    EXPECT_EQ(PackRecorder::calls[0].flags, 0x40001u);
}

// The first two members are typed, the last two are what the packer must get. The base path loses
// its extension and everything from the first "_0": walk_00.jpg gives walk, my_0ld_03.jpg gives
// my, but walk_10.jpg keeps its number. An output without an extension keeps only its folder and
// takes the base name with .TYX, so hero becomes walk_10.TYX.
struct PathCase {
    const char* image;
    const char* output;
    const char* basePath;
    const char* outputPath;
};

class CreatePathTest : public CreateDialogTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CreatePathTest, PackerGetsTheDerivedPaths) {
    const PathCase& c = GetParam();
    Open();
    Type(IDC_BASE_FILE_NAME, c.image);
    Type(IDC_OUTPUT_FILE, c.output);
    PressCreate();
    ASSERT_EQ(PackRecorder::calls.size(), 1u);
    const PackTyxArgs& args = PackRecorder::calls[0];
    EXPECT_EQ(args.basePath, c.basePath);
    EXPECT_EQ(args.outputPath, c.outputPath);
    // Holds for the png and gif names among the cases as well: the packer is still told JPG.
    EXPECT_EQ(args.extension, "JPG");
    // The edit and the remembered value keep what was typed.
    EXPECT_EQ(Edit(IDC_OUTPUT_FILE)->text(), c.output);
    EXPECT_EQ(Remembered("LastOutputFile"), c.output);
    EXPECT_EQ(Remembered("LastImportedGraphics"), c.image);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CreatePathTest,
    ::testing::Values(PathCase{R"(C:\art\walk_00.jpg)", R"(D:\out\hero.tyx)", R"(C:\art\walk)",
                               R"(D:\out\hero.tyx)"},
                      PathCase{R"(C:\art\walk.jpg)", R"(D:\out\)", R"(C:\art\walk)",
                               R"(D:\out\walk.TYX)"},
                      PathCase{R"(C:\art\walk_10.jpg)", R"(D:\out\hero)", R"(C:\art\walk_10)",
                               R"(D:\out\walk_10.TYX)"},
                      PathCase{R"(C:\art\my_0ld_03.jpg)", "", R"(C:\art\my)", "my.TYX"},
                      PathCase{R"(C:\art\walk.png)", "/out/w.tyx", R"(C:\art\walk)", "/out/w.tyx"},
                      PathCase{R"(C:\art\walk.gif)", "/out/", R"(C:\art\walk)", "/out/walk.TYX"},
                      PathCase{"", "", "", ".TYX"}));

TEST_F(CreateDialogTest, ViewsMaskAndNumbersAsTyped) {
    Open();
    // All seven numbers differ, so two fields exchanged on the way to the packer would show up.
    const char* values[] = {"-3", "11", "-12", "13", "14", "15", "16"};
    for (size_t i = 0; i < std::size(kNumericFields); ++i)
        Type(kNumericFields[i], values[i]);
    PressCreate(); // one view, no mask file: the mask argument is null
    SetChecked(IDC_MULTIPLE_VIEWS, true);
    SetChecked(IDC_HAS_MASK, false);
    Type(IDC_MASK_FILE, "/masks/walk.bmp");
    PressCreate(); // the typed mask goes along whatever the check boxes say
    ASSERT_EQ(PackRecorder::calls.size(), 2u);
    // Both references are taken after the last press, because recording another call may move the
    // earlier ones.
    const PackTyxArgs& one = PackRecorder::calls[0];
    EXPECT_EQ(one.views, 1);
    EXPECT_EQ(one.flags & 1u, 1u);
    // A missing value, not an empty path: the recorder keeps the two apart, and an empty mask edit
    // must give the former.
    EXPECT_FALSE(one.maskPath.has_value());
    EXPECT_EQ(one.cycles, -3); // passed unchanged
    EXPECT_EQ(one.xOffset, 11);
    EXPECT_EQ(one.yOffset, -12);
    EXPECT_EQ(one.tileWidth, 13);
    EXPECT_EQ(one.tileHeight, 14);
    EXPECT_EQ(one.tileMidX, 15);
    EXPECT_EQ(one.tileMidY, 16);
    const PackTyxArgs& eight = PackRecorder::calls[1];
    EXPECT_EQ(eight.views, 8);
    EXPECT_EQ(eight.flags & 1u, 0u);
    EXPECT_EQ(eight.maskPath, std::optional<std::string>("/masks/walk.bmp"));
}

TEST_F(CreateDialogTest, EachPressPacksAgainAndTheDialogStaysOpen) {
    CTYXDlg& dialog = Open();
    Type(IDC_BASE_FILE_NAME, "/art/walk_00.jpg");
    Type(IDC_OUTPUT_FILE, "/out/");
    PressCreate();
    EXPECT_TRUE(dialog.isVisible());
    PressCreate();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(PackRecorder::calls.size(), 2u);
    EXPECT_EQ(PackRecorder::calls[0].outputPath, "/out/walk.TYX");
    EXPECT_EQ(PackRecorder::calls[1].outputPath, "/out/walk.TYX");
    // The completion is redone from the edit at each press.
    Type(IDC_BASE_FILE_NAME, "/art/run.jpg");
    PressCreate();
    // The output edit must still say /out/ here. Had an earlier press written the completed
    // /out/walk.TYX back into it, this press would pack to walk.TYX again.
    EXPECT_EQ(PackRecorder::calls.at(2).outputPath, "/out/run.TYX");
}

// Sees, at each box, whether the last press's result line was still shown.
class BoxWatcher : public MessageBoxRecorder {
public:
    explicit BoxWatcher(const CTYXDlg& dialog) : m_dialog(dialog) {}
    // Called at the moment a box is asked for, which is when the result line has to be gone
    // already. Looking after the press could not tell whether the line went before the box or
    // after it. The base class still records the box and gives the answer.
    int Answer(const MessageBoxRequest& request) override {
        lineShownAtBox.push_back(m_dialog.m_pFeedback->isVisible());
        return MessageBoxRecorder::Answer(request);
    }
    // One entry for each box, in step with boxes(), so back() of both speaks of the same box.
    std::vector<bool> lineShownAtBox;

private:
    // Only a reference, so the dialog must outlive the watcher.
    const CTYXDlg& m_dialog;
};

// The box names the cause: the member that cannot be read, the output
// folder that is not there; the bare code only when nothing more is known.
// The line of the press before is gone by the time the box shows.
TEST_F(CreateDialogTest, AFailedCreateNamesItsCauseAfterClearingTheLastResult) {
    fixtures::TempDir dir;
    // The art file exists, so the first case has no cause to name and falls back to the bare code.
    fixtures::WriteFileBytes(dir.file("walk.jpg"), {0xFF, 0xD8});
    const std::string out = dir.path().string() + "/";
    struct Case {
        bool mask;
        std::string output;
        std::string expected;
    };
    // The second case leaves the mask edit empty, so the mask is expected beside the art as
    // walk.BMP, which was never written. The third points the output into a folder that was never
    // made. In all three the typed folder is completed with walk.TYX, and the message shows that
    // full name.
    const Case cases[] = {
        {false, out, "Couldn't create " + out + "walk.TYX!\nError code x80070005"},
        {true, out,
         "Couldn't create " + out + "walk.TYX!\n" + dir.file("walk.BMP") + ": " +
             SystemErrorText(fixtures::kSystem.missingFile)},
        {false, dir.file("nodir") + "/",
         "Couldn't create " + dir.file("nodir") + "/walk.TYX!\nfolder " + dir.file("nodir") +
             " does not exist"},
    };
    CTYXDlg& dialog = Open();
    // Made after the dialog it refers to. From here on the boxes are looked up in the watcher, not
    // in m_boxes.
    BoxWatcher watcher(dialog);
    Type(IDC_BASE_FILE_NAME, QString::fromStdString(dir.file("walk.jpg")));
    for (const Case& c : cases) {
        SetChecked(IDC_HAS_MASK, c.mask);
        Type(IDC_OUTPUT_FILE, QString::fromStdString(c.output));
        // Each case succeeds first to put a result line on show; without it the later check that
        // the line is gone would prove nothing.
        PackRecorder::result = S_OK;
        PressCreate();
        ASSERT_TRUE(dialog.m_pFeedback->isVisible()); // "Created ..."
        PackRecorder::result = E_ACCESSDENIED;
        PressCreate();
        ASSERT_FALSE(watcher.boxes().empty());
        const RecordedBox& box = watcher.boxes().back();
        EXPECT_EQ(box.text, c.expected);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
        EXPECT_FALSE(watcher.lineShownAtBox.back()) << c.expected;
    }
    // Fields as they were; the paths were remembered before packing.
    EXPECT_EQ(Edit(IDC_OUTPUT_FILE)->text(), QString::fromStdString(cases[2].output));
    EXPECT_EQ(Remembered("LastOutputFile"), cases[2].output);
}

#ifdef _WIN32 // only Windows limits a path to 259 characters
TEST_F(CreateDialogTest, OverlongPathIsRefusedNotCut) {
    // 256 letters and two slashes make 258 characters. With walk the base path has 262, and with
    // walk.TYX the output has 266, both above the limit of 259.
    const std::string folder = "/" + std::string(256, 'f') + "/";
    struct Case {
        std::string image, output, named;
    };
    const Case cases[] = {
        {folder + "walk_00.jpg", "/out/w.tyx", "/out/w.tyx"}, // base path too long
        {"/art/walk.jpg", folder, folder + "walk.TYX"},       // completed output too long
    };
    Open();
    for (const Case& c : cases) {
        Type(IDC_BASE_FILE_NAME, QString::fromStdString(c.image));
        Type(IDC_OUTPUT_FILE, QString::fromStdString(c.output));
        // Boxes add up over the cases, so each case is measured by the one box it adds.
        const size_t before = m_boxes->boxes().size();
        PressCreate();
        ASSERT_EQ(m_boxes->boxes().size(), before + 1);
        EXPECT_EQ(m_boxes->boxes().back().text,
                  "Couldn't create " + c.named + "!\nError code x80070057");
    }
    // The packer must not be reached at all, neither with the long path nor with a shortened one.
    EXPECT_TRUE(PackRecorder::calls.empty());
}
#endif

TEST_F(CreateDialogTest, BadIntegerStopsCreateAtThatField) {
    // A known earlier value, so that the check below can tell a store left alone from one
    // overwritten with after.tyx.
    ASSERT_TRUE(WriteSelection("Selections", "LastOutputFile", "before.tyx"));
    Open();
    Type(IDC_OUTPUT_FILE, "after.tyx");
    Type(IDC_Y_OFFSET, "7");
    Type(IDC_TILE_HEIGHT, "12a");
    // Typed after the bad field was filled, yet the order of typing plays no part: fields are read
    // in the exchange's own order.
    Type(IDC_TILE_WIDTH, "9");
    PressCreate();
    // The exchange runs in its declared order and stops at the bad field:
    // Y Offset comes before Tile Height, Tile Width after it.
    EXPECT_EQ(m_dialog->m_placement.yOffset, 7);
    EXPECT_EQ(m_dialog->m_placement.tileWidth, 0);
    ASSERT_EQ(m_boxes->boxes().size(), 1u);
    EXPECT_EQ(m_boxes->boxes()[0].text, "Please enter an integer.");
    // The focus goes to the field at fault, ready for the user to correct it.
    EXPECT_EQ(m_dialog->focusWidget(), Edit(IDC_TILE_HEIGHT));
    EXPECT_TRUE(PackRecorder::calls.empty());
    EXPECT_EQ(Remembered("LastOutputFile"), "before.tyx");
    // Still the fallback: the stopped press did not even store an empty mask path.
    EXPECT_EQ(Remembered("LastMaskDir"), "unset");

    // Only the bad field is corrected; the same open dialog must then pack with the other fields
    // as they were.
    Type(IDC_TILE_HEIGHT, "12");
    PressCreate();
    ASSERT_EQ(PackRecorder::calls.size(), 1u);
    EXPECT_EQ(PackRecorder::calls[0].tileHeight, 12);
}

// Everything comes back from the store, at the next opening as after a
// restart: the paths, the numbers, the scale and the check boxes.
TEST_F(CreateDialogTest, AllValuesComeBackAtTheNextOpening) {
    Open();
    Type(IDC_BASE_FILE_NAME, "/art/walk_00.jpg");
    Type(IDC_MASK_FILE, "/art/walk.bmp");
    Type(IDC_OUTPUT_FILE, "/out/");
    const char* numbers[] = {"4", "5", "-6", "64", "32", "31", "15"};
    for (size_t i = 0; i < std::size(kNumericFields); ++i)
        Type(kNumericFields[i], numbers[i]);
    Click(IDC_AREA);
    SetChecked(IDC_MULTIPLE_VIEWS, true);
    SetChecked(IDC_HAS_MASK, false);
    PressCreate();
    EXPECT_EQ(Remembered("LastMaskDir"), "/art/walk.bmp");
    // Ends the first dialog, so what the next one shows has to come from the store and not from
    // its controls.
    Close();

    CTYXDlg& dialog = Open();
    EXPECT_EQ(Edit(IDC_BASE_FILE_NAME)->text(), "/art/walk_00.jpg");
    EXPECT_EQ(Edit(IDC_MASK_FILE)->text(), "/art/walk.bmp");
    EXPECT_EQ(Edit(IDC_OUTPUT_FILE)->text(), "/out/");
    // The browse button's starting path is filled from the store as well, separately from the text
    // in the edit.
    EXPECT_EQ(dialog.m_editOutputFile.GetInitialFileName(), "/out/");
    for (size_t i = 0; i < std::size(kNumericFields); ++i)
        EXPECT_EQ(Edit(kNumericFields[i])->text(), numbers[i]) << kNumericFields[i];
    // Outdoors is the default, so it has to give way to the remembered scale and not stay checked
    // beside it.
    EXPECT_FALSE(Button(IDC_OUTDOORS)->isChecked());
    EXPECT_TRUE(Button(IDC_AREA)->isChecked());
    EXPECT_TRUE(Button(IDC_MULTIPLE_VIEWS)->isChecked());
    EXPECT_FALSE(Button(IDC_HAS_MASK)->isChecked());
    PressCreate(); // and they are what Create packs with
    // The recorder's list outlives the dialog: entry 0 is the first dialog's press and entry 1
    // this one's.
    ASSERT_EQ(PackRecorder::calls.size(), 2u);
    EXPECT_EQ(PackRecorder::calls[1].cycles, 4);
    EXPECT_EQ(PackRecorder::calls[1].tileMidY, 15);
    EXPECT_EQ(PackRecorder::calls[1].views, 8);

    // Emptied fields are remembered empty.
    Type(IDC_MASK_FILE, "");
    PressCreate();
    Close();
    Open();
    EXPECT_EQ(Edit(IDC_MASK_FILE)->text(), "");
    // An empty string and not "unset": the emptied field was written over the old path. Had empty
    // values been skipped, /art/walk.bmp would have come back.
    EXPECT_EQ(Remembered("LastMaskDir"), "");
}

TEST_F(CreateDialogTest, UnwritableStoreWarnsForEachValueAndStillPacks) {
#ifdef _WIN32
    GTEST_SKIP() << "the store is the registry, and Wine keeps no key from being written";
#endif
    ASSERT_TRUE(QDir().mkpath(StoreFile())); // a folder in the file's place
    Open();
    Type(IDC_BASE_FILE_NAME, "/art/walk.jpg");
    PressCreate();
    ASSERT_EQ(m_boxes->boxes().size(), 3u);
    for (const RecordedBox& box : m_boxes->boxes()) {
        EXPECT_EQ(box.text, "Couldn't create reg key 'Software\\kavri\\TYX\\1.0\\Selections'");
        // The mask keeps just the icon bits, so the box's buttons are left out of the comparison.
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    // The warnings must not end the press: the packer is still called, once, with the path as
    // typed less its extension.
    ASSERT_EQ(PackRecorder::calls.size(), 1u);
    EXPECT_EQ(PackRecorder::calls[0].basePath, "/art/walk");
}

} // namespace
} // namespace createtest
