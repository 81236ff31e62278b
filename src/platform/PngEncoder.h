#pragma once
// PNG encoding fast enough for a screen-sized capture (a 1080 x 1920 save well inside the
// time of a few frames on the worker).
//
// Rules:
// - Lossless: 8 bits a channel, RGB or RGBA as given, every row filtered by its difference
//   from the row above ("up"), which turns the game's flat panels and vertical gradients
//   into runs of zeros.
// - The rows are compressed by zlib at its fastest level with run-length matching only, in
//   horizontal strips compressed side by side on threads of their own (one strip for small
//   pictures): each strip's deflate data ends on a byte boundary and the strips follow each
//   other in one zlib stream, whose checksum is the strips' checksums combined. Any PNG
//   reader reads the file; it is not the smallest file zlib could make, but about as large
//   as libpng's own fast setting gives.
// - Memory: each strip filters its rows into a small band at a time and its compressed data
//   grows as it comes; the file is written once. Encoding a capture holds little more than
//   the file it makes.
// - Thread-safe: it touches nothing but its arguments.
#include <cstdint>
#include <vector>

namespace platform {

// The PNG file of `height` rows of `width` pixels of `bytesPerPixel` (3 or 4) bytes; the
// rows lie `rowStride` bytes apart from `firstRow`, the picture's top row (a negative stride
// walks rows stored bottom-up). Empty for an empty picture or other byte counts.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* firstRow, std::ptrdiff_t rowStride, int width, int height,
                                    int bytesPerPixel);

}  // namespace platform
