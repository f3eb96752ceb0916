/*
 * Encodes pictures as PNG through libpng, one pixel row at a time. encodePng gives libpng a Sink
 * as its error pointer, and encode also makes it the I/O pointer. Any libpng error goes to
 * onError, which stores the message and long-jumps back to the setjmp in encode. encodePng then
 * frees the libpng structures and reports either the device's error or libpng's message.
 * encodeMapPng streams map strips at scale 1 without a grid, and renders the whole image
 * otherwise.
 */
#include "map/png_file.h"

#include <QIODevice>
#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace zeziviv::maptool {

namespace {

constexpr int kZlibLevel = 2;

struct Sink {
    QIODevice* device = nullptr;
    bool writeFailed = false;
    // Filled by onError; snprintf cuts longer messages to 255 characters.
    char reason[256] = {}; // libpng's message
};

void writeBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    const auto size = static_cast<qint64>(length);
    if (sink->device->write(reinterpret_cast<const char*>(data), size) != size) {
        sink->writeFailed = true;
        // png_error does not return: it reaches onError, which long-jumps out of encode.
        png_error(png, "cannot write");
    }
}

void flushBytes(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    // The message is copied so that it can still be reported after libpng's structures are
    // destroyed.
    std::snprintf(sink->reason, sizeof sink->reason, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The libpng calls, with nothing in this frame that a long jump could skip the
// clean-up of.
bool encode(png_structp png, png_infop info, int width, int height, const PixelRows& rows) {
    // setjmp returns nonzero when onError jumps back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, png_get_error_ptr(png), writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kZlibLevel);
    png_set_compression_buffer_size(png, 1u << 16);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is the word 0xffRRGGBB: drop the ff, keep R, G, B.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows(y));
    png_write_end(png, info);
    return true;
}

} // namespace

std::optional<QString> encodePng(int width, int height, const PixelRows& rows, QIODevice& out) {
    Sink sink;
    sink.device = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
    if (png == nullptr)
        return QStringLiteral("cannot start the PNG encoder");
    png_infop info = png_create_info_struct(png);
    const bool done = info != nullptr && encode(png, info, width, height, rows);
    // Frees the libpng structures on both success and failure; a null info is passed as nullptr.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (done)
        return std::nullopt;
    // A failed write is reported with the device's own error rather than libpng's "cannot write".
    if (sink.writeFailed)
        return out.errorString();
    return QStringLiteral("cannot encode the PNG: %1").arg(QString::fromLocal8Bit(sink.reason));
}

std::optional<QString> encodePng(const QImage& image, QIODevice& out) {
    // The image is converted only when it is not already Format_RGB32; rgb outlives the row
    // callback that reads from it.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    return encodePng(
        rgb.width(), rgb.height(), [&rgb](int y) { return rgb.constScanLine(y); }, out);
}

std::optional<QString> encodeMapPng(const MapCells& cells, const PictureSet& pictures,
                                    const RenderOptions& options, QIODevice& out) {
    // Only this case is drawn strip by strip; any other scale or a grid needs the full render.
    if (options.scale == 1 && !options.grid) {
        MapStrips strips(cells, pictures);
        return encodePng(
            MapStrips::width(), MapStrips::height(),
            [&strips](int y) { return strips.scanLine(y); }, out);
    }
    return encodePng(renderMap(cells, pictures, options), out);
}

} // namespace zeziviv::maptool
