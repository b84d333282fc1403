// Menu 128 (no document window open) and menu 129 (a document window
// active), and accelerator table 128.
#include "res/resource_ids.h"
#include "res/tyx_resources.h"

namespace {

// Has no text and command 0; MF_SEPARATOR alone marks it as a line between items.
constexpr MenuItem kSeparator{nullptr, 0, MF_SEPARATOR};

// The text after a tab is only displayed; key presses are matched through kKeys, so changing a
// shortcut means editing both. The greyed "Recent File" entry holds the first recent-file command.
const MenuItem kMainFile[] = {
    {"&New\tCtrl+N", ID_FILE_NEW},
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    kSeparator,
    {"P&rint Setup...", ID_FILE_PRINT_SETUP},
    kSeparator,
    {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
    kSeparator,
    {"E&xit", ID_APP_EXIT},
};

// Each & letter occurs once in this menu: P is Print, so Print Preview has V and Print Setup has
// R. A repeat would make the letter ambiguous.
const MenuItem kDocFile[] = {
    {"&New\tCtrl+N", ID_FILE_NEW},
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    {"&Close", ID_FILE_CLOSE},
    {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As...", ID_FILE_SAVE_AS},
    kSeparator,
    {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {"P&rint Setup...", ID_FILE_PRINT_SETUP},
    kSeparator,
    {"&Export...", ID_FILE_EXPORT},
    kSeparator,
    {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
    kSeparator,
    {"E&xit", ID_APP_EXIT},
};

const MenuItem kDocEdit[] = {
    {"&Undo\tCtrl+Z", ID_EDIT_UNDO},   kSeparator,
    {"Cu&t\tCtrl+X", ID_EDIT_CUT},     {"&Copy\tCtrl+C", ID_EDIT_COPY},
    {"&Paste\tCtrl+V", ID_EDIT_PASTE},
};

const MenuItem kView[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};

// All twenty & letters here differ, hence odd places such as Actual Si&ze and Pi&ng-Pong; check
// the whole list before giving a new item a letter.
const MenuItem kDocView[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
    kSeparator,
    {"Zoom &In\tCtrl++", ID_VIEW_ZOOM_IN},
    {"Zoom &Out\tCtrl+-", ID_VIEW_ZOOM_OUT},
    {"&Fit\tCtrl+0", ID_VIEW_ZOOM_FIT},
    {"Actual Si&ze\tCtrl+1", ID_VIEW_ZOOM_ACTUAL},
    kSeparator,
    {"&Play\tSpace", ID_VIEW_PLAY},
    {"Pi&ng-Pong", ID_VIEW_PING_PONG},
    {"Fast&er\t]", ID_VIEW_FASTER},
    {"Slo&wer\t[", ID_VIEW_SLOWER},
    kSeparator,
    {"All &Views\tCtrl+Shift+A", ID_VIEW_ALL_VIEWS},
    {"Onion S&kin\tCtrl+Shift+O", ID_VIEW_ONION_SKIN},
    kSeparator,
    {"&Mask\tCtrl+M", ID_VIEW_MASK_INSPECTOR},
    {"Image Onl&y", ID_VIEW_IMAGE_ONLY},
    {"Tile and Anc&hor", ID_VIEW_TILE_ANCHOR},
    {"Mask &Legend", ID_VIEW_MASK_LEGEND},
    kSeparator,
    {"&Grid Background", ID_VIEW_BACKGROUND_GRID},
    {"Soli&d Background...", ID_VIEW_BACKGROUND_SOLID},
    {"&Checkerboard Background", ID_VIEW_BACKGROUND_CHECKER},
    kSeparator,
    {"&Remember Colours per File", ID_VIEW_REMEMBER_COLORS},
};

const MenuItem kDocWindow[] = {
    {"&New Window", ID_WINDOW_NEW},
    {"&Cascade", ID_WINDOW_CASCADE},
    {"&Tile", ID_WINDOW_TILE_HORZ},
    {"&Arrange Icons", ID_WINDOW_ARRANGE},
};

const MenuItem kHelp[] = {
    {"&About tyx...", ID_APP_ABOUT},
};

// A pop-up has command 0 and no flags, and reaches its items through a span that owns nothing, so
// the item arrays need static lifetime.
const MenuItem kMainMenu[] = {
    {"&File", 0, 0, kMainFile},
    {"&View", 0, 0, kView},
    {"&Help", 0, 0, kHelp},
};

const MenuItem kDocMenu[] = {
    {"&File", 0, 0, kDocFile},     {"&Edit", 0, 0, kDocEdit}, {"&View", 0, 0, kDocView},
    {"&Window", 0, 0, kDocWindow}, {"&Help", 0, 0, kHelp},
};

const MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainMenu},
    {IDR_TYXTYPE, kDocMenu},
};

// FVIRTKEY is part of each set so that the key is compared as a virtual-key code and not as a
// character; kCtrl is 0x01 | 0x08 = 0x09.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;
// 0x70 + 5 = 0x75.
constexpr WORD VK_F6 = VK_F1 + 5;

// Several commands have two rows, such as Undo on Ctrl+Z and Alt+Backspace, or Zoom In on the
// keypad plus and the main plus key. Modifiers tell rows with the same key apart: kCtrl | FSHIFT
// is 0x0D, so Ctrl+Shift+O is Onion Skin while Ctrl+O opens a file. Rows with bare FVIRTKEY take
// the key without a modifier.
const Accelerator kKeys[] = {
    {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
    {kAlt, VK_BACK, ID_EDIT_UNDO},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kShift, VK_DELETE, ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {kShift, VK_F6, ID_PREV_PANE},
    {kCtrl, VK_ADD, ID_VIEW_ZOOM_IN},
    {kCtrl, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
    {kCtrl, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
    {kCtrl, '0', ID_VIEW_ZOOM_FIT},
    {kCtrl, '1', ID_VIEW_ZOOM_ACTUAL},
    {FVIRTKEY, VK_SPACE, ID_VIEW_PLAY},
    {kCtrl | FSHIFT, 'A', ID_VIEW_ALL_VIEWS},
    {kCtrl | FSHIFT, 'O', ID_VIEW_ONION_SKIN},
    {FVIRTKEY, VK_OEM_6, ID_VIEW_FASTER},
    {FVIRTKEY, VK_OEM_4, ID_VIEW_SLOWER},
};

// Only the main-frame number has keys; with this set installed, FindAccelerators(IDR_TYXTYPE)
// gives null.
const AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kKeys}};

} // namespace

std::span<const MenuResource> TyxMenus() {
    return kMenus;
}
std::span<const AcceleratorTable> TyxAccelerators() {
    return kAccelerators;
}
