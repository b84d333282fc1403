// Icons 128 (the application) and 129 (a TYX document): a figure over the
// view's grey grid, and the same on a page.
#include "res/resource_ids.h"
#include "res/tyx_resources.h"

namespace {

// clang-format off
constexpr const char* kAppIcon[] = {
    "32 32 7 1",
    "k c #000000",
    "d c #505050",
    "g c #989898",
    "s c #282828",
    "b c #2050C0",
    "n c #102860",
    "y c #FFD020",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kggggggggggggggggggggggggggggggk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kddgddddgddddgdyyygddddgddddgddk",
    "kddgddddgddddgyyyyyddddgddddgddk",
    "kgggggggggggggykykyggggggggggggk",
    "kddgddddgddddgyyyyyddddgddddgddk",
    "kddgddddgddddgdyyygddddgddddgddk",
    "kddgddddgdddbbbbbbbbbddgddddgddk",
    "kddgddddgdyybbbbbbbbbyygddddgddk",
    "kgggggggggyybbbbbbbbbyyggggggggk",
    "kddgddddgdyybbbbbbbbbyygddddgddk",
    "kddgddddgdyybbbbbbbbbyygddddgddk",
    "kddgddddgdyybbbbbbbbbyygddddgddk",
    "kddgddddgdyybbbbbbbbbyygddddgddk",
    "kgggggggggggbbbbbbbbbggggggggggk",
    "kddgddddgddddnndddnndddgddddgddk",
    "kddgddddgddddnndddnndddgddddgddk",
    "kddgddddgddddnndddnndddgddddgddk",
    "kddgddddgddddnndddnndddgddddgddk",
    "kgggggggggggsnnsssnnsggggggggggk",
    "kddgddddgdsssssssssssssgddddgddk",
    "kddgddddgdddsssssssssddgddddgddk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kggggggggggggggggggggggggggggggk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kddgddddgddddgddddgddddgddddgddk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};
// The first string gives width, height, number of colors and characters per pixel. Here ten color
// lines follow it, then 32 rows of 32 characters. Adding a color means raising the 10 as well,
// since that count tells a reader where the rows begin. The dot is transparent and cuts out the
// shape of the page with its folded corner; the application icon has no such color and fills its
// whole square. Letters found in both icons stand for the same colors, so recolor the figure in
// both places.
constexpr const char* kDocIcon[] = {
    "32 32 10 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "l c #C0C0C0",
    "d c #505050",
    "g c #989898",
    "s c #282828",
    "b c #2050C0",
    "n c #102860",
    "y c #FFD020",
    "................................",
    "....kkkkkkkkkkkkkkkkkk..........",
    "....kwwwwwwwwwwwwwwwwkk.........",
    "....kwwwwwwwwwwwwwwwwklk........",
    "....kwwwwwwwwwwwwwwwwkllk.......",
    "....kwwwwwwwwwwwwwwwwklllk......",
    "....kwwwwwwwwwwwwwwwwkllllk.....",
    "....kwwwwwwwwwwwwwwwwkkkkkkk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwwwwwwwwwwyyywwwwwwwwwk....",
    "....kwwddgddddyyyyygddddgwwk....",
    "....kwwddgddddykykygddddgwwk....",
    "....kwwgggggggyyyyyggggggwwk....",
    "....kwwddgddddgyyydgddddgwwk....",
    "....kwwddgddbbbbbbbbbdddgwwk....",
    "....kwwddgyybbbbbbbbbyydgwwk....",
    "....kwwddgyybbbbbbbbbyydgwwk....",
    "....kwwgggyybbbbbbbbbyyggwwk....",
    "....kwwddgyybbbbbbbbbyydgwwk....",
    "....kwwddgyybbbbbbbbbyydgwwk....",
    "....kwwddgyybbbbbbbbbyydgwwk....",
    "....kwwddgddbbbbbbbbbdddgwwk....",
    "....kwwggggggnngggnngggggwwk....",
    "....kwwddgdddnndddnnddddgwwk....",
    "....kwwddgdddnndddnnddddgwwk....",
    "....kwwddgdddnndddnnddddgwwk....",
    "....kwwddgddsnnsssnnsdddgwwk....",
    "....kwwgggsssssssssssssggwwk....",
    "....kwwwwwwwssssssssswwwwwwk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................",
};
// clang-format on

const IconResource kIcons[] = {{IDR_MAINFRAME, kAppIcon}, {IDR_TYXTYPE, kDocIcon}};

} // namespace

// The span covers a static array, so it stays valid for the whole run and its length follows the
// table. AfxFindIcon returns the first entry with a matching number, so each number should appear
// once. An entry holds only a pointer to the image text, without a length: the header string
// inside the image is the only record of how many strings belong to it.
std::span<const IconResource> TyxIcons() {
    return kIcons;
}
