// The resource tables hang together: every command has its prompt and
// tooltip, the toolbar has an image for each button, the keys reach menu
// commands, the selection bar's controls lie inside their template.
#include <QImage>
#include <QPixmap>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "res/resource_ids.h"
#include "res/resource_types.h"
#include "res/tyx_resources.h"

namespace {

// Checks the resource tables against one another by looking entries up by id, without opening a
// window. The fixture installs the tyx set before a test and afterwards puts back the set that was
// there, so no test depends on another's. The prompt, toolbar and key tests share one basis, the
// set of command ids gathered by walking both menu bars, and ask whether their own table agrees
// with it. The remaining tests read one kind of table directly: menu letters and texts, dialog
// items or icons.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetResourceSet(&TyxResources()); }
    void TearDown() override { SetResourceSet(m_previous); }
    const ResourceSet* m_previous = nullptr;
};

// An item with a popup adds only its children; its own id is not looked at. Id 0 is passed over,
// and the set folds a command found in both menus into one entry.
void CollectCommands(std::span<const MenuItem> items, std::set<UINT>& ids) {
    for (const MenuItem& item : items) {
        if (!item.popup.empty())
            CollectCommands(item.popup, ids);
        else if (item.id != 0)
            ids.insert(item.id);
    }
}

std::set<UINT> MenuCommands() {
    std::set<UINT> ids;
    for (UINT menu : {IDR_MAINFRAME, IDR_TYXTYPE})
        CollectCommands(FindMenu(menu)->items, ids);
    return ids;
}

TEST_F(ResourcesTest, EveryMenuCommandHasAPromptAndATooltip) {
    for (UINT id : MenuCommands()) {
        // A missing string has to stop the test here, because the text is split into its parts
        // just below.
        const char* text = LoadResourceString(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(AfxExtractSubString(text, 0).IsEmpty()) << id;
        const bool recentFile = id == ID_FILE_MRU_FILE1; // a prompt only
        // One comparison checks both directions: the recent-file entry must have no tooltip, and
        // every other command must have one.
        EXPECT_EQ(AfxExtractSubString(text, 1).IsEmpty(), recentFile) << id;
    }
    // The menu walk exempts only the first recent-file id, so the whole range of sixteen is
    // checked here by number, whether or not a menu holds the id.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        EXPECT_STREQ(LoadResourceString(id), "Open this document");
}

TEST_F(ResourcesTest, ToolbarHasOneDistinctImagePerButton) {
    const ToolBarResource* toolbar = FindToolBar(IDR_MAINFRAME);
    ASSERT_NE(toolbar, nullptr);
    const std::set<UINT> commands = MenuCommands();
    // Separators take no cell in the image strip, so they must stay out of this count, which also
    // gives the strip's expected width.
    int buttons = 0;
    for (UINT id : toolbar->items)
        if (id != ID_SEPARATOR) {
            ++buttons;
            EXPECT_TRUE(commands.count(id)) << id << " is a menu command too";
        }
    EXPECT_EQ(buttons, 8);
    const QImage strip = QPixmap(FindBitmap(IDR_MAINFRAME)->xpm).toImage();
    // Eight buttons make a strip of 128 by 15. Cutting cells from a strip of another size would
    // compare the wrong pixels, so the test ends here if the size differs.
    ASSERT_EQ(strip.size(), QSize(buttons * 16, 15));
    std::vector<QImage> images;
    for (int index = 0; index < buttons; ++index) {
        // Cell n starts at x = 16n, so the image at index 3 covers columns 48 to 63.
        const QImage image = strip.copy(index * 16, 0, 16, 15);
        // Counts the pixels that are not fully transparent, out of 240; asking for more than 20
        // catches a blank or nearly blank cell.
        int drawn = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_GT(drawn, 20) << "image " << index;
        // Comparing with the earlier images only is enough to meet each pair once.
        for (const QImage& other : images)
            EXPECT_NE(image, other) << "image " << index;
        images.push_back(image);
    }
}

// The letter after '&', lower case; 0 when the text has none.
char MenuLetter(const char* text) {
    // "Save &As..." gives 'a'. An '&' that ends the text gives 0, and the cast keeps a negative
    // char away from tolower, which is undefined for it.
    const char* amp = std::strchr(text, '&');
    return amp && amp[1] ? char(std::tolower(static_cast<unsigned char>(amp[1]))) : 0;
}

// Letters must differ only within one popup: each recursive call starts its own map, so "&New" and
// "&New Window" may share 'n' in different menus.
void ExpectUniqueLetters(std::span<const MenuItem> items, const std::string& where) {
    std::map<char, std::string> taken;
    for (const MenuItem& item : items) {
        // Separators have no text to choose by, and the recent-file entry gets its numbered texts,
        // such as "&1 path", when the menu is shown.
        if (item.flags & MF_SEPARATOR || item.id == ID_FILE_MRU_FILE1)
            continue;
        const char letter = MenuLetter(item.text);
        EXPECT_NE(letter, 0) << where << ": " << item.text << " has no letter";
        // emplace leaves an existing entry alone, so on a clash the iterator still names the first
        // owner of the letter and the message can show both.
        const auto [at, fresh] = taken.emplace(letter, item.text);
        EXPECT_TRUE(fresh) << where << ": '" << letter << "' for both " << at->second << " and "
                           << item.text;
        if (!item.popup.empty())
            ExpectUniqueLetters(item.popup, where + " > " + item.text);
    }
}

TEST_F(ResourcesTest, EveryMenuGivesEachEntryALetterOfItsOwn) {
    for (UINT menu : {IDR_MAINFRAME, IDR_TYXTYPE})
        ExpectUniqueLetters(FindMenu(menu)->items, "menu " + std::to_string(menu));
}

// The entries the menus started with keep their texts and letters.
TEST_F(ResourcesTest, TheOriginalEntriesKeepTheirLetters) {
    const std::map<UINT, std::string> original = {
        {ID_FILE_NEW, "&New\tCtrl+N"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O"},
        {ID_FILE_CLOSE, "&Close"},
        {ID_FILE_SAVE, "&Save\tCtrl+S"},
        {ID_FILE_SAVE_AS, "Save &As..."},
        {ID_FILE_PRINT, "&Print...\tCtrl+P"},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
        {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
        {ID_APP_EXIT, "E&xit"},
        {ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
        {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
        {ID_VIEW_TOOLBAR, "&Toolbar"},
        {ID_VIEW_STATUS_BAR, "&Status Bar"},
        {ID_WINDOW_NEW, "&New Window"},
        {ID_WINDOW_CASCADE, "&Cascade"},
        {ID_WINDOW_TILE_HORZ, "&Tile"},
        {ID_WINDOW_ARRANGE, "&Arrange Icons"},
        {ID_APP_ABOUT, "&About tyx..."},
    };
    // Only entries directly inside a top-level popup are gathered. One that moved into a submenu,
    // or vanished, is missing here and makes the map comparison fail just as a changed text does.
    std::map<UINT, std::string> found;
    for (UINT menu : {IDR_MAINFRAME, IDR_TYXTYPE})
        for (const MenuItem& popup : FindMenu(menu)->items)
            for (const MenuItem& item : popup.popup)
                if (original.count(item.id))
                    found[item.id] = item.text;
    EXPECT_EQ(found, original);
}

TEST_F(ResourcesTest, EveryKeyRunsAMenuCommandOrAPaneSwitch) {
    const std::set<UINT> commands = MenuCommands();
    const AcceleratorTable* keys = FindAccelerators(IDR_MAINFRAME);
    ASSERT_NE(keys, nullptr);
    // The table's keys, then zoom, play, all views, onion skin, faster, slower.
    EXPECT_EQ(keys->keys.size(), 14u + 10u);
    for (const Accelerator& key : keys->keys) {
        EXPECT_TRUE(key.flags & FVIRTKEY);
        // The two pane switches have no menu entry, so they are the only commands allowed outside
        // the menu set; they still need a string.
        EXPECT_TRUE(commands.count(key.command) || key.command == ID_NEXT_PANE ||
                    key.command == ID_PREV_PANE)
            << key.command;
        EXPECT_NE(LoadResourceString(key.command), nullptr) << key.command;
    }
}

TEST_F(ResourcesTest, SelectionBarControlsLieInsideTheirTemplate) {
    const DialogTemplate* bar = FindDialogTemplate(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->cx, 432);
    EXPECT_EQ(bar->cy, 35);
    std::set<UINT> ids;
    for (const DialogItem& item : bar->items) {
        // Touching the edge is allowed: an item at x 400 that is 32 wide ends exactly at 432.
        EXPECT_LE(item.x + item.cx, bar->cx) << item.id;
        EXPECT_LE(item.y + item.cy, bar->cy) << item.id;
        // Static labels share one id, so only the other controls must be unique.
        if (item.id != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(item.id).second) << "id " << item.id << " twice";
        }
    }
    // Equality of the sets makes an added control fail as well as a missing one.
    EXPECT_EQ(ids, std::set<UINT>({IDC_VIEW, IDC_CYCLE, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                   1010, IDC_VIEW_MAX, IDC_CYCLE_MAX}));
    EXPECT_NE(FindDialogTemplate(IDD_ABOUTBOX), nullptr);
    EXPECT_NE(FindDialogTemplate(IDD_CREATE_TYX), nullptr);
}

TEST_F(ResourcesTest, IconsAreOursAtThirtyTwoPixels) {
    for (UINT id : {IDR_MAINFRAME, IDR_TYXTYPE}) {
        const IconResource* icon = FindIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        // A pixmap that cannot be read has size 0 by 0, so this also catches broken image data.
        EXPECT_EQ(QPixmap(icon->xpm).size(), QSize(32, 32)) << id;
    }
}

} // namespace
