/*
 * Unpacks an OpenRaster zip held in memory and flattens its layers into one picture. ReadOra opens
 * the archive, checks the mimetype and hands over to ReadStack, which parses stack.xml into a flat
 * list of tags, walks it with a stack of inherited offsets and opacities, and decodes a PNG for
 * each layer. One OraReading passes through these steps: it adds up the bytes spent, a total that
 * only grows even when a buffer is freed, and carries the reason of a refusal back to ReadOra.
 */
#include <algorithm>
#include <cstdlib>
#include <map>

#include <zip.h>

#include "import/layer_stack.h"
#include "import/layered_readers.h"
#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace {

struct ZipArchive {
    zip_t* archive = nullptr;
    ~ZipArchive() {
        if (archive)
            zip_discard(archive);
    }
};

struct ZipEntry {
    zip_file_t* file = nullptr;
    ~ZipEntry() {
        if (file)
            zip_fclose(file);
    }
};

struct OraReading {
    const std::string& file;
    zip_t* zip;
    uint64_t inputBytes;
    uint64_t spent = 0; // bytes of entries and pictures held so far
    std::string reason;
};

// Whether `more` bytes fit beside what the reading holds already.
bool Affords(const OraReading& r, uint64_t more) {
    // The first test keeps the sum from wrapping around: a huge declared size is turned away
    // before it is added to what is spent.
    return more <= ReadBudget(r.inputBytes) && HeldFitsBudget(r.spent + more, r.inputBytes);
}

bool ReadEntry(OraReading& r, const std::string& name, std::vector<uint8_t>* out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(r.zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        r.reason = "has no entry " + name;
        return false;
    }
    if (!Affords(r, st.size)) {
        r.reason = "entry " + name + " unpacks to more than the file's bytes can justify";
        return false;
    }
    ZipEntry entry{zip_fopen(r.zip, name.c_str(), 0)};
    if (!entry.file) {
        r.reason = "cannot open entry " + name + ": " + zip_strerror(r.zip);
        return false;
    }
    out->resize(static_cast<size_t>(st.size));
    const zip_int64_t got = zip_fread(entry.file, out->data(), st.size);
    // A short read counts as damage, since the buffer already has the full declared size and its
    // tail would otherwise pass as zeros.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        r.reason = "entry " + name + " is damaged or cut";
        return false;
    }
    r.spent += st.size;
    return true;
}

// --- the little XML of stack.xml: elements and their attributes -----------

struct XmlTag {
    std::string name; // "layer", "stack", "/stack", "image" ...
    std::map<std::string, std::string> attributes;
};

std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // One pass from left to right, so text made by a replacement is not read again: &amp;lt; gives
    // &lt; and stops there. References not in the table, numeric ones among them, stay as written.
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out += c;
                i += std::char_traits<char>::length(entity);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads key=value pairs from `at` on, the values in single or double quotes. A missing equals sign
// or quote makes the parse fail; a key given twice keeps its later value. Slashes between pairs
// are skipped, which takes care of the one that ends a self-closing tag.
bool ParseAttributes(const std::string& body, size_t at, XmlTag* tag) {
    while (at < body.size()) {
        while (at < body.size() && (IsSpace(body[at]) || body[at] == '/'))
            ++at;
        if (at >= body.size())
            return true;
        const size_t eq = body.find('=', at);
        if (eq == std::string::npos || eq + 1 >= body.size())
            return false;
        std::string key = body.substr(at, eq - at);
        while (!key.empty() && IsSpace(key.back()))
            key.pop_back();
        size_t open = eq + 1;
        while (open < body.size() && IsSpace(body[open]))
            ++open;
        if (open >= body.size() || (body[open] != '"' && body[open] != '\''))
            return false;
        const size_t close = body.find(body[open], open + 1);
        if (close == std::string::npos)
            return false;
        tag->attributes[key] = Unescaped(body.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return true;
}

bool ParseTags(const std::string& xml, std::vector<XmlTag>* tags) {
    size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos) {
        // A comment is skipped up to its end mark, so tags written inside it are not taken for
        // layers.
        if (xml.compare(at, 4, "<!--") == 0) {
            at = xml.find("-->", at);
            if (at == std::string::npos)
                return false;
            continue;
        }
        const size_t end = xml.find('>', at);
        if (end == std::string::npos)
            return false;
        const std::string body = xml.substr(at + 1, end - at - 1);
        at = end + 1;
        if (body.empty() || body[0] == '?' || body[0] == '!')
            continue;
        XmlTag tag;
        if (body[0] == '/') {
            tag.name = body.substr(0, body.find_first_of(" \t\r\n"));
            tags->push_back(std::move(tag));
            continue;
        }
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !IsSpace(body[nameEnd]) && body[nameEnd] != '/')
            ++nameEnd;
        tag.name = body.substr(0, nameEnd);
        if (!ParseAttributes(body, nameEnd, &tag))
            return false;
        // A self-closing stack has no closing tag, so keeping it would leave a frame in
        // CollectLayers that nothing pops, and its offsets would shift the layers after it.
        if (body.back() == '/' && tag.name == "stack")
            continue; // an empty stack
        tags->push_back(std::move(tag));
    }
    return true;
}

int32_t IntAttribute(const XmlTag& tag, const char* key) {
    const auto it = tag.attributes.find(key);
    return it == tag.attributes.end()
               ? 0
               : static_cast<int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
}

double OpacityOf(const XmlTag& tag) {
    const auto it = tag.attributes.find("opacity");
    if (it == tag.attributes.end())
        return 1.0;
    return std::clamp(std::strtod(it->second.c_str(), nullptr), 0.0, 1.0);
}

bool HiddenIn(const XmlTag& tag) {
    const auto it = tag.attributes.find("visibility");
    return it != tag.attributes.end() && it->second == "hidden";
}

// What a layer inherits from the stacks around it: offsets summed, opacities multiplied, and
// hidden as soon as one of them is hidden.
struct StackFrame {
    int32_t x = 0;
    int32_t y = 0;
    bool visible = true;
    double opacity = 1.0;
};

bool ReadLayer(OraReading& r, const XmlTag& tag, const StackFrame& in, ArtLayer* layer) {
    const auto src = tag.attributes.find("src");
    if (src == tag.attributes.end()) {
        r.reason = "stack.xml has a layer without src";
        return false;
    }
    std::vector<uint8_t> png;
    if (!ReadEntry(r, src->second, &png))
        return false;
    ArtError error;
    // The budget is reckoned from the whole archive, with what is spent so far as held; the PNG's
    // own bytes are in that sum already, added by ReadEntry.
    if (!ReadPngWithin(png, r.inputBytes, r.spent, src->second, &layer->pixels, &error)) {
        r.reason = "layer " + error.Text();
        return false;
    }
    r.spent += layer->pixels.rgba.size();
    const auto name = tag.attributes.find("name");
    layer->name = name == tag.attributes.end() ? "" : name->second;
    layer->visible = in.visible && !HiddenIn(tag);
    layer->opacity = in.opacity * OpacityOf(tag);
    layer->x = in.x + IntAttribute(tag, "x");
    layer->y = in.y + IntAttribute(tag, "y");
    return true;
}

// The layers top first, as stack.xml lists them.
bool CollectLayers(OraReading& r, const std::vector<XmlTag>& tags, std::vector<ArtLayer>* layers) {
    // Starts with a neutral frame that is never popped, so stacks.back() is valid even for a layer
    // outside a stack.
    std::vector<StackFrame> stacks{StackFrame()};
    bool inRoot = false;
    for (const XmlTag& tag : tags) {
        if (tag.name == "stack") {
            StackFrame next = stacks.back();
            // The outermost stack's own attributes are ignored; nested ones add to their parent. A
            // nested stack at x 10 with opacity 0.5, holding a layer at x 5 with opacity 0.5, puts
            // that layer at 15 with opacity 0.25.
            if (inRoot) {
                next.x += IntAttribute(tag, "x");
                next.y += IntAttribute(tag, "y");
                next.visible = next.visible && !HiddenIn(tag);
                next.opacity *= OpacityOf(tag);
            }
            inRoot = true;
            stacks.push_back(next);
        } else if (tag.name == "/stack") {
            if (stacks.size() <= 1) {
                r.reason = "stack.xml closes more stacks than it opens";
                return false;
            }
            stacks.pop_back();
        } else if (tag.name == "layer") {
            layers->emplace_back();
            if (!ReadLayer(r, tag, stacks.back(), &layers->back()))
                return false;
        }
    }
    return true;
}

bool ReadStack(OraReading& r, Picture* picture) {
    std::vector<uint8_t> xmlBytes;
    if (!ReadEntry(r, "stack.xml", &xmlBytes))
        return false;
    std::vector<XmlTag> tags;
    if (!ParseTags(std::string(xmlBytes.begin(), xmlBytes.end()), &tags)) {
        r.reason = "stack.xml is not well formed";
        return false;
    }
    const auto image =
        std::find_if(tags.begin(), tags.end(), [](const XmlTag& t) { return t.name == "image"; });
    if (image == tags.end()) {
        r.reason = "stack.xml has no image element";
        return false;
    }
    const int32_t w = IntAttribute(*image, "w");
    const int32_t h = IntAttribute(*image, "h");
    // The flattened picture (colours and codes) is made while every layer
    // is still held: its bytes are set aside first.
    uint64_t flatBytes = 0;
    // Five bytes a pixel are four of RGBA and one of code, so 100 by 100 sets aside 50000. The
    // signs are tested first, since a negative size would become a huge unsigned one in
    // FitsBudget.
    if (w <= 0 || h <= 0 || !FitsBudget(w, h, 5, 1, r.inputBytes, &flatBytes) ||
        !Affords(r, flatBytes)) {
        r.reason = "stack.xml gives an image size its bytes cannot hold";
        return false;
    }
    r.spent += flatBytes;
    std::vector<ArtLayer> layers;
    if (!CollectLayers(r, tags, &layers))
        return false;
    // The list is top first so far; FlattenLayers is given it bottom first.
    std::reverse(layers.begin(), layers.end());
    *picture = FlattenLayers(w, h, layers);
    return true;
}

bool HasOraMimetype(OraReading& r) {
    std::vector<uint8_t> mimetype;
    if (zip_name_locate(r.zip, "mimetype", 0) < 0)
        return true; // optional in practice: some writers leave it out
    // The text must match to the byte, so a trailing newline is refused. A mismatch leaves the
    // reason empty, which is how ReadOra tells it from an unreadable entry.
    return ReadEntry(r, "mimetype", &mimetype) &&
           std::string(mimetype.begin(), mimetype.end()) == "image/openraster";
}

} // namespace

bool ReadOra(const std::vector<uint8_t>& bytes, const std::string& file, Picture* picture,
             ArtError* error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves the bytes with the caller: libzip neither copies nor frees them, so they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!source) {
        zip_error_fini(&zerr);
        *error = {file, "out of memory"};
        return false;
    }
    ZipArchive zip{zip_open_from_source(source, ZIP_RDONLY, &zerr)};
    if (!zip.archive) {
        // A failed open does not take over the source, so it is freed here; after a successful one
        // the archive owns it and zip_discard lets it go. The error text is built before
        // zip_error_fini releases it.
        zip_source_free(source);
        *error = {file,
                  std::string("not an OpenRaster file (zip: ") + zip_error_strerror(&zerr) + ")"};
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    OraReading r{file, zip.archive, bytes.size(), 0, {}};
    if (!HasOraMimetype(r)) {
        *error = {file, r.reason.empty() ? "its mimetype is not image/openraster" : r.reason};
        return false;
    }
    if (!ReadStack(r, picture)) {
        *error = {file, r.reason};
        return false;
    }
    return true;
}
