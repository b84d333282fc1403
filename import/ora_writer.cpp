/*
 * Encodes one exported frame as a plain PNG or as an OpenRaster zip built in memory.
 * EncodeFrameOra makes the PNGs first, so that their own failure status reaches the caller, then
 * adds them and stack.xml to an archive and reads the finished bytes out of its buffer. libzip
 * takes the entries' data only when the archive is closed, so each vector given to AddEntry stays
 * alive until CloseInto has run.
 */
#include <zip.h>

#include "export/png_writer.h"
#include "import/frame_export.h"

namespace {

struct ZipWriting {
    zip_source_t* buffer = nullptr; // the archive's bytes, kept after closing
    zip_t* archive = nullptr;
    ~ZipWriting() {
        // The archive goes first, because it still refers to the buffer source it was opened on.
        if (archive)
            zip_discard(archive);
        if (buffer)
            zip_source_free(buffer);
    }
};

ExportResult PngOf(const RgbaFrame& frame, std::vector<uint8_t>* bytes) {
    MemorySink sink;
    const ExportResult r = WritePng(frame, sink);
    if (r.ok())
        *bytes = sink.take();
    return r;
}

// Adds `bytes` (which must live until the archive is closed) as `name`.
bool AddEntry(zip_t* archive, const char* name, const std::vector<uint8_t>& bytes, bool stored) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source)
        return false;
    const zip_int64_t index =
        zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip owns the source only once the entry has been added; after a failure it is still
        // ours to free.
        zip_source_free(source);
        return false;
    }
    if (stored)
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 0, 0); // same frame, same bytes
    return true;
}

std::string StackXml(const ExportedFrame& frame) {
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\n<image version=\"0.0.5\" w=\"" +
                      std::to_string(frame.art.width) + "\" h=\"" +
                      std::to_string(frame.art.height) + "\">\n<stack>\n";
    // Counts down because the list is top first: tints 0 and 3 give tint3, tint0, then art at the
    // bottom. The data/ names must match those that EncodeFrameOra gives the entries.
    for (size_t i = frame.tints.size(); i-- > 0;) {
        const std::string name = "tint" + std::to_string(frame.tints[i]);
        xml += "<layer name=\"" + name + "\" src=\"data/" + name + ".png\" x=\"0\" y=\"0\" />\n";
    }
    xml += "<layer name=\"art\" src=\"data/art.png\" x=\"0\" y=\"0\" />\n</stack>\n</image>\n";
    return xml;
}

bool CloseInto(ZipWriting& zip, std::vector<uint8_t>* bytes) {
    const int closed = zip_close(zip.archive);
    if (closed != 0)
        return false;
    // A successful close has freed the archive, so the pointer is cleared to stop the destructor
    // discarding it again. The buffer outlives it through the reference that EncodeFrameOra kept.
    zip.archive = nullptr;
    zip_stat_t st;
    if (zip_source_stat(zip.buffer, &st) != 0 || zip_source_open(zip.buffer) != 0)
        return false;
    bytes->resize(static_cast<size_t>(st.size));
    const zip_int64_t got = zip_source_read(zip.buffer, bytes->data(), st.size);
    zip_source_close(zip.buffer);
    return got >= 0 && static_cast<zip_uint64_t>(got) == st.size;
}

} // namespace

ExportResult EncodeFramePng(const ExportedFrame& frame, std::vector<uint8_t>* bytes) {
    return PngOf(frame.art, bytes);
}

ExportResult EncodeFrameOra(const ExportedFrame& frame, std::vector<uint8_t>* bytes) {
    static const std::string kMime = "image/openraster";
    const std::vector<uint8_t> mimetype(kMime.begin(), kMime.end());
    const std::string xmlText = StackXml(frame);
    const std::vector<uint8_t> xml(xmlText.begin(), xmlText.end());
    std::vector<uint8_t> art;
    ExportResult r = PngOf(frame.art, &art);
    std::vector<std::vector<uint8_t>> layers(frame.layers.size());
    for (size_t i = 0; r.ok() && i < frame.layers.size(); ++i)
        r = PngOf(frame.layers[i], &layers[i]);
    if (!r.ok())
        return r;
    ZipWriting zip;
    zip_error_t error;
    zip_error_init(&error);
    zip.buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (zip.buffer)
        zip.archive = zip_open_from_source(zip.buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip.archive)
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    zip_source_keep(zip.buffer); // the archive holds one reference, we the other
    // The mimetype goes in first and uncompressed, as OpenRaster asks, so that a program can
    // recognise the file from its opening bytes.
    bool ok = AddEntry(zip.archive, "mimetype", mimetype, true) &&
              AddEntry(zip.archive, "stack.xml", xml, false) &&
              AddEntry(zip.archive, "data/art.png", art, false) &&
              AddEntry(zip.archive, "mergedimage.png", art, false);
    std::vector<std::string> names;
    for (size_t i = 0; ok && i < frame.layers.size(); ++i) {
        // tints[i] names layers[i], so there must be at least as many tints as layers.
        names.push_back("data/tint" + std::to_string(frame.tints[i]) + ".png");
        ok = AddEntry(zip.archive, names.back().c_str(), layers[i], false);
    }
    if (!ok || !CloseInto(zip, bytes))
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    return {};
}
