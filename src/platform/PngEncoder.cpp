#include "platform/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// Strips of at least this many rows; at most kMaxStrips of them, and no more than the
// processor has cores.
constexpr int kRowsPerStrip = 256;
constexpr int kMaxStrips = 4;
constexpr int kFilterUp = 2;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

struct Strip {
    int firstRow = 0, rows = 0;
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t filteredBytes = 0;
    bool ok = false;
};

// Filters and compresses one strip; the last one ends the deflate stream.
void CompressStrip(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, std::size_t rowBytes, Strip& strip, bool last) {
    const std::size_t lineBytes = rowBytes + 1;
    std::vector<std::uint8_t> filtered(lineBytes * static_cast<std::size_t>(strip.rows));
    for (int i = 0; i < strip.rows; ++i) {
        const int y = strip.firstRow + i;
        const std::uint8_t* row = firstRow + rowStride * y;
        std::uint8_t* line = filtered.data() + lineBytes * static_cast<std::size_t>(i);
        line[0] = kFilterUp;
        if (y == 0) {
            std::memcpy(line + 1, row, rowBytes);  // the row above the first is zeros
        } else {
            const std::uint8_t* above = row - rowStride;
            for (std::size_t k = 0; k < rowBytes; ++k) line[1 + k] = static_cast<std::uint8_t>(row[k] - above[k]);
        }
    }
    strip.filteredBytes = filtered.size();
    // adler32, not adler32_z: Android's own zlib has the latter (zlib 1.2.9) only from API 28.
    // A strip is far below 4 GiB, as avail_in below already assumes.
    strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) return;
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    // A strip that is not the last ends on a byte boundary without ending the stream, so that
    // the next strip's data can follow it.
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    strip.deflated.resize(z.total_out);
    deflateEnd(&z);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, int width, int height,
                                    int bytesPerPixel) {
    if (!firstRow || width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(height / kRowsPerStrip, 1, std::min(kMaxStrips, cores));
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s) {
        strips[s].firstRow = static_cast<int>(static_cast<long long>(height) * s / count);
        strips[s].rows = static_cast<int>(static_cast<long long>(height) * (s + 1) / count) - strips[s].firstRow;
    }
    std::vector<std::thread> helpers;
    int started = 1;  // strips from here on have no thread and are compressed here
    try {
        for (; started < count; ++started)
            helpers.emplace_back(CompressStrip, firstRow, rowStride, rowBytes, std::ref(strips[started]),
                                 started == count - 1);
    } catch (const std::system_error&) {
        // No thread to be had: the strips left are compressed one after the other.
    }
    CompressStrip(firstRow, rowStride, rowBytes, strips[0], count == 1);
    for (int s = started; s < count; ++s) CompressStrip(firstRow, rowStride, rowBytes, strips[s], s == count - 1);
    for (std::thread& helper : helpers) helper.join();

    std::vector<std::uint8_t> data{0x78, 0x01};  // zlib: deflate, 32 KiB window, fastest
    uLong adler = strips[0].adler;
    for (int s = 0; s < count; ++s) {
        if (!strips[s].ok) return {};
        data.insert(data.end(), strips[s].deflated.begin(), strips[s].deflated.end());
        if (s > 0) adler = adler32_combine(adler, strips[s].adler, static_cast<z_off_t>(strips[s].filteredBytes));
    }
    Put32(data, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(data.size() + 64);
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;                           // bits a channel
    header[9] = bytesPerPixel == 4 ? 6 : 2;  // RGBA or RGB
    PutChunk(png, "IHDR", header, sizeof header);
    PutChunk(png, "IDAT", data.data(), data.size());
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace platform
