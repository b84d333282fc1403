// PNG through libpng, tuned for speed: pictures leave the pipeline often and
// are recompressed by whatever ships them. The picture data is deflated in
// bands in parallel (png_deflate.h); libpng writes the file around it.
#pragma once

#include "export/export_result.h"
#include "export/rgba_frame.h"
#include "platform/byte_sink.h"

// 8-bit RGB when every pixel is opaque, else 8-bit RGBA; no interlacing, no
// time stamp or other chunks, so the same pixels always give the same bytes.
// Fails with InvalidArgument (an empty or inconsistent frame), EncoderFailed
// or WriteFailed (the sink refused bytes).
ExportResult WritePng(const RgbaFrame& frame, ByteSink& sink);

// True when some pixel is not fully opaque.
bool HasTransparency(const RgbaFrame& frame);
