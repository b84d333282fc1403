/*
 * Packs numpy arrays into a container by way of temporary member files. ViewPixelsOf runs first,
 * under the GIL: it checks the images and masks and copies them into plain vectors. PackArrays
 * then releases the GIL, encodes each view into a private folder, and lets PackSprite build the
 * container from that folder as it would from member files on disk. Failures in that unlocked part
 * are kept as text and raised only after the GIL is held again.
 */
#include "python/src/pack_arrays.h"

#include <algorithm>
#include <filesystem>

#include <pybind11/numpy.h>

#include "container/create_paths.h"
#include "container/format.h"
#include "container/member_names.h"
#include "container/packer.h"
#include "export/bmp_writer.h"
#include "image/dib.h"
#include "image/jpeg_encoder.h"
#include "import/mask_rule.h"
#include "import/strip_encoder.h"
#include "platform/file.h"
#include "platform/system_error.h"
#include "platform/temp_folder.h"
#include "platform/unique_file.h"
#include "python/src/failures.h"

namespace py = pybind11;

namespace {

// The largest side a JPEG file can store; libjpeg would end the process.
constexpr py::ssize_t kMaxJpegSide = 65500;

using ByteArray = py::array_t<uint8_t, py::array::c_style>;

// Formats a shape as Python prints a tuple, for error messages: (4, 5) for two dimensions, (7,)
// with its comma for one, () for none.
std::string ShapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t d = 0; d < array.ndim(); ++d)
        text += (d ? ", " : "") + std::to_string(array.shape(d));
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// The array as C-ordered uint8 of `dims` dimensions; ValueError naming what
// was wrong otherwise.
ByteArray Checked(const py::handle& value, py::ssize_t dims, const std::string& what) {
    if (!py::isinstance<py::array>(value))
        throw py::value_error(what + " must be a numpy array");
    const py::array array = py::reinterpret_borrow<py::array>(value);
    // The type must be uint8 itself; nothing is cast. Float pixels from 0 to 1 would otherwise
    // turn into nearly black images without a word.
    if (!array.dtype().is(py::dtype::of<uint8_t>()))
        throw py::value_error(what + " must be uint8, got " +
                              py::str(array.dtype()).cast<std::string>());
    // Images need exactly three channels, so an RGBA array of shape (h, w, 4) is refused rather
    // than losing its alpha.
    if (array.ndim() != dims || (dims == 3 && array.shape(2) != 3))
        throw py::value_error(what + " must have shape " +
                              std::string(dims == 3 ? "(h, w, 3)" : "(h, w)") + ", got " +
                              ShapeText(array));
    if (array.shape(0) == 0 || array.shape(1) == 0)
        throw py::value_error(what + " is empty: " + ShapeText(array));
    // A side of 65500 passes the first test and 65501 does not; the area is then judged by
    // WithinPictureCeiling. The side limit also guarantees that the later casts to int32_t keep
    // the value.
    if (array.shape(0) > kMaxJpegSide || array.shape(1) > kMaxJpegSide ||
        !WithinPictureCeiling(static_cast<uint64_t>(array.shape(0)),
                              static_cast<uint64_t>(array.shape(1))))
        throw py::value_error(what + " is too large for a sprite: " + ShapeText(array));
    // Copies when the array is not contiguous, such as a slice or a transposed view. BytesOf reads
    // the data in one run and relies on this.
    return ByteArray::ensure(array);
}

// One array of a view, a stack of views (one more dimension), or a sequence.
std::vector<py::object> ListOf(const py::handle& values, py::ssize_t viewDims) {
    std::vector<py::object> list;
    // With viewDims 3, an array of shape (8, h, w, 3) is a stack and gives eight items, while (h,
    // w, 3) is a single view.
    const bool stack = py::isinstance<py::array>(values) &&
                       py::reinterpret_borrow<py::array>(values).ndim() == viewDims + 1;
    // A Python string is a sequence too, so it is excluded by hand. It then becomes a single item,
    // and Checked reports it as not being an array, rather than each letter counting as a view.
    const bool sequence =
        stack || (py::isinstance<py::sequence>(values) && !py::isinstance<py::array>(values) &&
                  !py::isinstance<py::str>(values));
    if (!sequence) {
        list.push_back(py::reinterpret_borrow<py::object>(values));
        return list;
    }
    for (const py::handle& item : values)
        list.push_back(py::reinterpret_borrow<py::object>(item));
    return list;
}

// The elements are uint8, so the element count is also the byte count. The copy is free of numpy
// and can be read without the GIL.
std::vector<uint8_t> BytesOf(const ByteArray& array) {
    return std::vector<uint8_t>(array.data(), array.data() + array.size());
}

std::vector<uint8_t> CodesOf(const py::handle& value, const ViewPixels& view,
                             const std::string& what) {
    const ByteArray mask = Checked(value, 2, what);
    // Relies on the view's width and height being set already, so ViewPixelsOf must fill them from
    // the image first.
    if (mask.shape(0) != view.height || mask.shape(1) != view.width)
        throw py::value_error(what + " has shape " + ShapeText(mask) + ", its image (" +
                              std::to_string(view.height) + ", " + std::to_string(view.width) +
                              ")");
    std::vector<uint8_t> codes = BytesOf(mask);
    for (uint8_t code : codes)
        if (code > 15)
            throw py::value_error(what + " holds code " + std::to_string(code) +
                                  "; mask codes go from 0 to 15");
    return codes;
}

// A private folder for the member files, removed with everything in it.
class MemberFolder {
public:
    MemberFolder() {
        if (!CreateUniqueFolder(TempFolder(), "tyxpack", &m_path))
            m_error = LastSystemError();
    }
    // Removes the folder only if it was created, as m_path names nothing of ours otherwise. The
    // error_code overload is used because a destructor must not throw; a failed removal is
    // ignored.
    ~MemberFolder() {
        if (m_error == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    // A copy would delete the folder a second time, or while the first object still uses it.
    MemberFolder(const MemberFolder&) = delete;
    MemberFolder& operator=(const MemberFolder&) = delete;

    bool made() const { return m_error == 0; }
    int error() const { return m_error; }
    // The common start of the member names. WriteMembers and PackSprite must get the same one, or
    // the packer would not find the files.
    std::string stem() const { return m_path + "/SPRITE"; }

private:
    std::string m_path;
    int m_error = 0;
};

// The width of one frame: the strip holds the cycles side by side; a strip
// that does not divide evenly is bled as one frame.
int32_t FrameWidthOf(const ViewPixels& view, int32_t cycles) {
    // A strip 256 wide with 8 cycles has frames of 32. With 250 the division leaves a rest, so the
    // whole 250 is returned.
    if (cycles > 1 && view.width % cycles == 0)
        return view.width / cycles;
    return view.width;
}

// The strip encoded as import encodes art: hidden pixels bled from the shown
// ones first, then its quality and chroma.
std::vector<uint8_t> EncodeStrip(const ViewPixels& view, int32_t cycles) {
    const StripOptions options;
    // Without a mask no pixel is hidden, so there is nothing to bleed and no need for the copy
    // made below.
    if (!view.codes)
        return EncodeRgbJpeg(view.width, view.height, view.rgb, options.quality,
                             options.fullChroma);
    ViewMembers strip;
    strip.width = view.width;
    strip.height = view.height;
    strip.codes = *view.codes;
    strip.rgb = view.rgb;
    // One code covers three colour bytes: code 10 belongs to bytes 30 to 32.
    for (size_t at = 0; at < strip.codes.size(); ++at)
        if (!CodeShowsImage(strip.codes[at]))
            std::fill_n(&strip.rgb[at * 3], 3, uint8_t{0}); // as import leaves them
    // Given the frame width so that neighbouring cycles in the strip are not treated as one
    // picture.
    BleedEdges(strip, FrameWidthOf(view, cycles));
    return EncodeRgbJpeg(strip.width, strip.height, strip.rgb, options.quality, options.fullChroma);
}

bool WriteMember(const std::string& path, const std::vector<uint8_t>& bytes) {
    ScopedFile file(FileCreateNew(path.c_str()));
    return file.valid() && FileWrite(file.get(), bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Writes every member under `stem` by the naming rule; the system's reason
// when one cannot be written, else 0.
int WriteMembers(const std::vector<ViewPixels>& views, int32_t cycles, const std::string& stem) {
    const bool several = views.size() > 1;
    for (size_t v = 0; v < views.size(); ++v) {
        const ViewPixels& view = views[v];
        // -1 stands for a sprite with a single view, whose file names carry no view number; with
        // eight views the index runs from 0 to 7.
        const int index = several ? static_cast<int>(v) : -1;
        const std::vector<uint8_t> jpeg = EncodeStrip(view, cycles);
        if (!WriteMember(MemberFileName(stem, index, MemberKind::Image, "JPG"), jpeg))
            return LastSystemError();
        if (view.codes && !WriteMember(MemberFileName(stem, index, MemberKind::Mask, "JPG"),
                                       EncodeMaskBmp(view.width, view.height, *view.codes)))
            return LastSystemError();
    }
    return 0;
}

// The output and the reason are passed separately as well as inside the message, so Python code
// can read them without parsing.
[[noreturn]] void RaisePackFailure(const std::string& output, const std::string& reason) {
    throw TyxFailure("PackFailed", "cannot pack " + output + ": " + reason, output, reason);
}

} // namespace

std::vector<ViewPixels> ViewPixelsOf(const py::handle& images, const py::handle& masks) {
    const std::vector<py::object> imageList = ListOf(images, 3);
    if (imageList.size() != 1 && imageList.size() != kTyxMaxViews)
        throw py::value_error("a sprite has 1 or 8 views, got " + std::to_string(imageList.size()) +
                              " images");
    // Stays empty only when masks is None: a given list must match the image count, which is 1 or
    // 8. The loop below uses emptiness as the sign for no masks.
    std::vector<py::object> maskList;
    if (!masks.is_none()) {
        maskList = ListOf(masks, 2);
        if (maskList.size() != imageList.size())
            throw py::value_error(std::to_string(imageList.size()) + " images but " +
                                  std::to_string(maskList.size()) + " masks");
    }
    std::vector<ViewPixels> views(imageList.size());
    for (size_t v = 0; v < views.size(); ++v) {
        const ByteArray image = Checked(imageList[v], 3, "image " + std::to_string(v));
        views[v].height = static_cast<int32_t>(image.shape(0));
        views[v].width = static_cast<int32_t>(image.shape(1));
        views[v].rgb = BytesOf(image);
        if (!maskList.empty())
            views[v].codes = CodesOf(maskList[v], views[v], "mask " + std::to_string(v));
    }
    return views;
}

void PackArrays(const ArrayPack& pack) {
    // Carries the reason out of the unlocked block, so that the exception is thrown with the GIL
    // held.
    std::string failure;
    {
        py::gil_scoped_release unlocked;
        // Declared after the GIL release, so it is destroyed before the GIL is taken back: the
        // folder is deleted unlocked, and only after PackSprite has finished reading it.
        MemberFolder folder;
        if (!folder.made()) {
            failure = "no temporary folder: " + SystemErrorText(folder.error());
        } else if (const int error = WriteMembers(pack.views, pack.geometry.cycles, folder.stem());
                   error != 0) {
            failure = "cannot write its member files: " + SystemErrorText(error);
        } else {
            PackRequest request;
            // Assigns only the geometry part of the request. It has to come before the mask flag
            // is added, since it overwrites flags.
            static_cast<SpriteGeometry&>(request) = pack.geometry;
            request.views = static_cast<int32_t>(pack.views.size());
            // Looking at the first view is enough, because ViewPixelsOf gives codes to every view
            // or to none.
            if (pack.views.front().codes)
                request.flags |= TYXF_MASK;
            request.outputPath = pack.outputPath;
            request.basePath = folder.stem();
            const TyxResult result = PackSprite(request);
            if (result != S_OK)
                failure = CreateFailureText(pack.outputPath, result);
        }
    }
    if (!failure.empty())
        RaisePackFailure(pack.outputPath, failure);
}
