/*
 * Reads a GIF from memory through giflib into full-canvas RGBA pictures, one a frame. ReadGif
 * opens the stream, sets up the canvas and runs ReadRecords, which passes images to ReadFrame and
 * extensions to ReadExtension. These share a GifState: an extension leaves the disposal and
 * transparent index there for the next frame, which uses them and resets them. When a record
 * fails, its text goes into the state's reason, and ReadGif turns that into the ArtError.
 */
#include <algorithm>
#include <cstring>

#include <gif_lib.h>

#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace {

// The read position for giflib's callback; `at` never passes the end of the bytes, so the
// subtraction for what is left cannot wrap.
struct GifInput {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Hands over fewer bytes than asked for when the input runs out; giflib takes the short count as a
// read error.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* in = static_cast<GifInput*>(gif->UserData);
    const size_t left = in->bytes->size() - in->at;
    const size_t n = std::min(left, static_cast<size_t>(count < 0 ? 0 : count));
    if (n == 0)
        return 0; // an empty input has no buffer to copy from
    std::memcpy(out, in->bytes->data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

struct GifOpen {
    GifFileType* gif = nullptr;
    ~GifOpen() {
        int ignored = 0;
        if (gif)
            DGifCloseFile(gif, &ignored);
    }
};

// The canvas lives from frame to frame, while disposal and transparent hold for a single frame.
struct GifState {
    const std::string& file;
    uint64_t inputBytes;
    Picture canvas;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    std::string reason;
};

// Interlaced rows come in four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // A height of 10 gives the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

// Clips to the canvas, since a frame's rectangle may reach past it. A transparent index, or one
// beyond the colour table, leaves the pixel as earlier frames painted it.
void PaintRow(GifState& s, const ColorMapObject& map, const GifImageDesc& d, int row,
              const std::vector<GifByteType>& line) {
    const int y = d.Top + row;
    if (y < 0 || y >= s.canvas.height)
        return;
    for (int i = 0; i < d.Width; ++i) {
        const int x = d.Left + i;
        const int index = line[static_cast<size_t>(i)];
        if (x < 0 || x >= s.canvas.width || index == s.transparent || index >= map.ColorCount)
            continue;
        uint8_t* p = s.canvas.Pixel(x, y);
        p[0] = map.Colors[index].Red;
        p[1] = map.Colors[index].Green;
        p[2] = map.Colors[index].Blue;
        p[3] = 0xFF;
    }
}

// Clears to transparent black, not to the file's background colour, within the part of the frame
// that lies on the canvas.
void ClearRect(Picture& canvas, const GifImageDesc& d) {
    for (int y = std::max(0, d.Top); y < std::min(canvas.height, d.Top + d.Height); ++y)
        for (int x = std::max(0, d.Left); x < std::min(canvas.width, d.Left + d.Width); ++x)
            std::memset(canvas.Pixel(x, y), 0, 4);
}

// Whether the bytes justify what reading one more frame holds at once: the
// frames so far and the new one, the canvas painted on, the canvas kept for
// a frame disposed to the previous one and the frame's row.
bool FrameFitsBudget(const GifState& s, const GifImageDesc& d, size_t framesSoFar) {
    const uint64_t kept = s.disposal == DISPOSE_PREVIOUS ? 1 : 0;
    // With two frames stored and a third to be disposed to the previous one, this is 2 + 2 + 1 = 5
    // canvases.
    const uint64_t canvases = framesSoFar + 2 + kept;
    uint64_t pictureBytes = 0;
    if (!FitsBudget(s.canvas.width, s.canvas.height, 4, canvases, s.inputBytes, &pictureBytes))
        return false;
    const uint64_t rowBytes = static_cast<uint64_t>(std::max(d.Width, 0));
    return HeldFitsBudget(pictureBytes + rowBytes, s.inputBytes);
}

bool ReadFrame(GifFileType* gif, GifState& s, std::vector<Picture>* frames) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        s.reason = "a frame header is damaged or cut";
        return false;
    }
    const GifImageDesc d = gif->Image;
    // A frame's own colour table takes precedence over the file's shared one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) {
        s.reason = "a frame has no colour table";
        return false;
    }
    // Has to come before the canvas copy and the row buffer below, which are sized by what the
    // file declares.
    if (!FrameFitsBudget(s, d, frames->size())) {
        s.reason = frames->empty() ? "declares a picture larger than its bytes can hold"
                                   : "declares more frames than its bytes can hold";
        return false;
    }
    // Taken before any row is painted, because this is the canvas that disposal brings back; other
    // frames skip the copy.
    const Picture before = s.disposal == DISPOSE_PREVIOUS ? s.canvas : Picture();
    std::vector<GifByteType> line(static_cast<size_t>(d.Width));
    for (int row : RowOrder(d.Height, d.Interlace)) {
        // giflib yields lines in file order, so each is read even if it falls outside the canvas;
        // `row` says where it belongs.
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
            s.reason = "the picture data is damaged or cut";
            return false;
        }
        PaintRow(s, *map, d, row, line);
    }
    // Stored before disposal, which changes only what the next frame is painted on.
    frames->push_back(s.canvas);
    if (s.disposal == DISPOSE_BACKGROUND)
        ClearRect(s.canvas, d);
    else if (s.disposal == DISPOSE_PREVIOUS)
        s.canvas = before;
    // Reset so that a frame without its own control block does not inherit this one's settings.
    s.disposal = DISPOSAL_UNSPECIFIED;
    s.transparent = NO_TRANSPARENT_COLOR;
    return true;
}

bool ReadExtension(GifFileType* gif, GifState& s) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        s.reason = "an extension block is damaged or cut";
        return false;
    }
    // block[0] is the length of the data that starts at block + 1; a control block needs 4 bytes,
    // and a shorter one is ignored.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock gcb;
        DGifExtensionToGCB(block[0], block + 1, &gcb);
        s.disposal = gcb.DisposalMode;
        s.transparent = gcb.TransparentColor;
    }
    // Runs through the remaining sub-blocks until giflib gives null, so that the next read starts
    // at a record.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            s.reason = "an extension block is damaged or cut";
            return false;
        }
    }
    return true;
}

bool ReadRecords(GifFileType* gif, GifState& s, std::vector<Picture>* frames) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            if (!frames->empty())
                return true; // a missing trailer after whole frames, as browsers allow
            s.reason = "the file ends before its first frame (cut)";
            return false;
        }
        if (type == TERMINATE_RECORD_TYPE)
            return true;
        if (type == IMAGE_DESC_RECORD_TYPE && !ReadFrame(gif, s, frames))
            return false;
        if (type == EXTENSION_RECORD_TYPE && !ReadExtension(gif, s))
            return false;
    }
}

} // namespace

bool ReadGif(const std::vector<uint8_t>& bytes, const std::string& file,
             std::vector<Picture>* frames, ArtError* error) {
    GifInput input{&bytes};
    int code = 0;
    GifOpen open{DGifOpen(&input, ReadGifBytes, &code)};
    if (!open.gif) {
        const bool marked = bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0;
        *error = {file, marked ? "its header or colour table is damaged or cut" : "not a GIF file"};
        return false;
    }
    GifState s{file, bytes.size(), {}, DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR, {}};
    if (open.gif->SWidth <= 0 || open.gif->SHeight <= 0 ||
        !FitsBudget(open.gif->SWidth, open.gif->SHeight, 4, 1, bytes.size())) {
        *error = {file, "declares a picture larger than its bytes can hold"};
        return false;
    }
    s.canvas.width = open.gif->SWidth;
    s.canvas.height = open.gif->SHeight;
    // All zero is fully transparent, so areas that no frame paints keep alpha 0.
    s.canvas.rgba.assign(static_cast<size_t>(s.canvas.width) * s.canvas.height * 4, 0);
    // From here on a failure leaves the list empty; the returns above leave it as the caller
    // passed it.
    frames->clear();
    if (!ReadRecords(open.gif, s, frames)) {
        frames->clear();
        *error = {file, s.reason};
        return false;
    }
    if (frames->empty()) {
        *error = {file, "has no frames"};
        return false;
    }
    return true;
}
