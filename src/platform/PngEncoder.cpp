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

// Rows are filtered into a band of about this many bytes (a row at least) and handed to zlib
// a band at a time: the encoder holds a band, not a filtered copy of the whole picture.
constexpr std::size_t kBandBytes = 128 * 1024;
// Room for the compressed strip grows from this, doubling as needed: a capture compresses to
// a fraction of its pixels, and deflate's worst-case bound is larger than the pixels.
constexpr std::size_t kFirstOutputBytes = 64 * 1024;

// Filters and compresses one strip; the last one ends the deflate stream.
void CompressStrip(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, std::size_t rowBytes, Strip& strip, bool last) {
    const std::size_t lineBytes = rowBytes + 1;
    const int bandRows = std::clamp(static_cast<int>(kBandBytes / lineBytes), 1, std::max(1, strip.rows));
    std::vector<std::uint8_t> band(lineBytes * static_cast<std::size_t>(bandRows));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) return;
    strip.deflated.resize(kFirstOutputBytes);
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    bool ok = true;
    for (int done = 0; ok && done < strip.rows;) {
        const int rows = std::min(bandRows, strip.rows - done);
        for (int i = 0; i < rows; ++i) {
            const int y = strip.firstRow + done + i;
            const std::uint8_t* row = firstRow + rowStride * y;
            std::uint8_t* line = band.data() + lineBytes * static_cast<std::size_t>(i);
            line[0] = kFilterUp;
            if (y == 0) {
                std::memcpy(line + 1, row, rowBytes);  // the row above the first is zeros
            } else {
                const std::uint8_t* above = row - rowStride;
                for (std::size_t k = 0; k < rowBytes; ++k) line[1 + k] = static_cast<std::uint8_t>(row[k] - above[k]);
            }
        }
        done += rows;
        const std::size_t bytes = lineBytes * static_cast<std::size_t>(rows);
        // adler32, not adler32_z: Android's own zlib has the latter (zlib 1.2.9) only from API 28.
        strip.adler = adler32(strip.adler, band.data(), static_cast<uInt>(bytes));
        strip.filteredBytes += bytes;
        z.next_in = band.data();
        z.avail_in = static_cast<uInt>(bytes);
        // A strip that is not the last ends on a byte boundary without ending the stream, so
        // that the next strip's data can follow it.
        const int flush = done < strip.rows ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            if (z.avail_out == 0) {
                const std::size_t used = strip.deflated.size();
                strip.deflated.resize(used * 2);
                z.next_out = strip.deflated.data() + used;
                z.avail_out = static_cast<uInt>(strip.deflated.size() - used);
            }
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            // Done with this band once zlib took all of it and, when flushing, had room to spare.
            if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && (flush == Z_NO_FLUSH || z.avail_out > 0))
                break;
        }
    }
    strip.ok = ok;
    strip.deflated.resize(z.total_out);
    strip.deflated.shrink_to_fit();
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

    std::size_t deflatedBytes = 0;
    for (const Strip& strip : strips) {
        if (!strip.ok) return {};
        deflatedBytes += strip.deflated.size();
    }
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The file is written once, the strips' data straight into its IDAT chunk.
    png.reserve(8 + 25 + 12 + 2 + deflatedBytes + 4 + 12);
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;                           // bits a channel
    header[9] = bytesPerPixel == 4 ? 6 : 2;  // RGBA or RGB
    PutChunk(png, "IHDR", header, sizeof header);

    Put32(png, static_cast<std::uint32_t>(2 + deflatedBytes + 4));
    const std::size_t idat = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T', 0x78, 0x01});  // zlib: deflate, 32 KiB window, fastest
    uLong adler = strips[0].adler;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        png.insert(png.end(), strips[s].deflated.begin(), strips[s].deflated.end());
        std::vector<std::uint8_t>().swap(strips[s].deflated);
        if (s > 0) adler = adler32_combine(adler, strips[s].adler, static_cast<z_off_t>(strips[s].filteredBytes));
    }
    Put32(png, static_cast<std::uint32_t>(adler));
    Put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + idat, static_cast<uInt>(png.size() - idat))));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace platform
