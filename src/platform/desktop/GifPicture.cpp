// GIFs through giflib, the desktop's: what the time-lapse is saved as where no WebP can be made.
#include "platform/GifPicture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {

// GifErrorString gives null for a code it does not know; the number is shown then.
std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "giflib error " + std::to_string(code);
}

// The colours a GIF frame's palette may have, by quality.
int GifColours(float quality) { return quality >= 60.0f ? 256 : quality >= 30.0f ? 128 : 64; }

// A frame's palette by median cut: the pixels' colours, five bits a channel, are split into
// `colours` boxes, each time the box with the widest spread along that channel at its middle
// pixel; a box's colour is the mean of its pixels, and each pixel takes the palette colour
// nearest its own bin. Smooth skin and polish keep their shades far better than with giflib's
// own quantizer, which left blotches of other colours in them.
struct Bin {
    std::uint32_t count = 0;
    // Sums of the full eight-bit values, so that mean colours are finer than the five-bit bins.
    std::uint64_t sum[3] = {0, 0, 0};
};
constexpr int kBinBits = 5;
// Red takes the top five bits of the number, then green, then blue: (255, 128, 0) gives 31, 16 and
// 0, so bin 31 * 1024 + 16 * 32 + 0 = 32256. BinChannel takes the number apart again.
int BinOf(const std::uint8_t* p) {
    return ((p[0] >> (8 - kBinBits)) << (2 * kBinBits)) | ((p[1] >> (8 - kBinBits)) << kBinBits) |
           (p[2] >> (8 - kBinBits));
}
int BinChannel(int bin, int channel) { return (bin >> ((2 - channel) * kBinBits)) & ((1 << kBinBits) - 1); }

// `pixels` RGB, three bytes each; fills `indices` (one a pixel) and `palette`.
void MedianCut(const std::vector<std::uint8_t>& pixels, int colours, std::vector<GifByteType>& indices,
               GifColorType* palette) {
    // One bin for each of the 32768 five-bit colours. After the counting loop the splitting works
    // on bins, so its cost depends on the number of different colours and not on the size of the
    // picture.
    std::vector<Bin> bins(1u << (3 * kBinBits));
    const std::size_t n = pixels.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        Bin& bin = bins[static_cast<std::size_t>(BinOf(&pixels[i * 3]))];
        ++bin.count;
        for (int c = 0; c < 3; ++c) bin.sum[c] += pixels[i * 3 + static_cast<std::size_t>(c)];
    }
    // Only bins that hold pixels. Each box is a range of this list, and the ranges together cover
    // it without overlapping.
    std::vector<int> used;
    for (int b = 0; b < static_cast<int>(bins.size()); ++b)
        if (bins[static_cast<std::size_t>(b)].count) used.push_back(b);
    struct Box {
        std::size_t begin, end;  // into `used`
        int spread = 0, channel = 0;
    };
    // Finds the channel along which the box's bins lie furthest apart. Starting from -1 lets even
    // a box with one bin, whose spread is 0, get a valid channel; on a tie the earlier channel
    // stays.
    auto measure = [&](Box& box) {
        box.spread = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = -1;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                const int v = BinChannel(used[i], c);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
            if (hi - lo > box.spread) box.spread = hi - lo, box.channel = c;
        }
    };
    std::vector<Box> boxes;
    if (!used.empty()) {
        boxes.push_back({0, used.size()});
        measure(boxes.back());
    }
    while (static_cast<int>(boxes.size()) < colours) {
        // The value boxes.size() stands for "none found". Boxes with a single bin are passed over
        // since they cannot be split, and without any pixels there are no boxes, so the loop ends
        // at once.
        std::size_t widest = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && (widest == boxes.size() || boxes[i].spread > boxes[widest].spread))
                widest = i;
        if (widest == boxes.size()) break;  // every box holds one colour
        Box box = boxes[widest];
        const int c = box.channel;
        // Sorts only this box's part of the list, which leaves the ranges of the other boxes
        // valid.
        std::sort(used.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  used.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [c](int a, int b) { return BinChannel(a, c) < BinChannel(b, c); });
        std::uint64_t total = 0, half = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += bins[static_cast<std::size_t>(used[i])].count;
        std::size_t cut = box.begin + 1;
        // Cuts where at least half of the pixels, not of the bins, are on the low side. Counts of
        // 5, 1, 1, 1 make a total of 8, and the first bin already reaches 10 >= 8, so the cut
        // comes after it. Stopping one short of the end keeps at least one bin in the high box.
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            half += bins[static_cast<std::size_t>(used[i])].count;
            cut = i + 1;
            if (half * 2 >= total) break;
        }
        Box low{box.begin, cut}, high{cut, box.end};
        measure(low);
        measure(high);
        // The low half takes the old place and the high half goes to the end, so each round adds
        // exactly one box.
        boxes[widest] = low;
        boxes.push_back(high);
    }
    std::vector<int> means;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        std::uint64_t count = 0, sum[3] = {0, 0, 0};
        for (std::size_t i = boxes[k].begin; i < boxes[k].end; ++i) {
            const Bin& bin = bins[static_cast<std::size_t>(used[i])];
            count += bin.count;
            for (int c = 0; c < 3; ++c) sum[c] += bin.sum[c];
        }
        // Adding half the count rounds to the nearest value: a sum of 5 over 2 pixels gives 3. The
        // count cannot be 0, because every box holds at least one used bin.
        palette[k].Red = static_cast<GifByteType>((sum[0] + count / 2) / count);
        palette[k].Green = static_cast<GifByteType>((sum[1] + count / 2) / count);
        palette[k].Blue = static_cast<GifByteType>((sum[2] + count / 2) / count);
    }
    // The colour map is made with `colours` entries, so the ones without a box are filled with
    // black; no pixel refers to them.
    for (std::size_t k = boxes.size(); k < static_cast<std::size_t>(colours); ++k) palette[k] = {0, 0, 0};
    // Each bin's own mean colour, then the nearest palette colour to it.
    std::vector<GifByteType> nearest(bins.size(), 0);
    for (const int b : used) {
        const Bin& bin = bins[static_cast<std::size_t>(b)];
        int mean[3];
        for (int c = 0; c < 3; ++c) mean[c] = static_cast<int>(bin.sum[c] / bin.count);
        // The start value is above any possible distance, the largest being 3 * 255 * 255 =
        // 195075, so the first palette colour is always taken as a candidate.
        int best = 0, bestDistance = 1 << 30;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const int dr = mean[0] - palette[k].Red, dg = mean[1] - palette[k].Green, db = mean[2] - palette[k].Blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(k);
        }
        nearest[static_cast<std::size_t>(b)] = static_cast<GifByteType>(best);
    }
    // Each pixel's bin was counted above and therefore has an entry in `nearest`, so one look-up a
    // pixel is enough.
    indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) indices[i] = nearest[static_cast<std::size_t>(BinOf(&pixels[i * 3]))];
}

// giflib takes a return other than `length` as a failed write. UserData is the pointer given to
// EGifOpen.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// A GIF is written as it comes, one frame behind: a frame is written once the next one
// differs from it, so that frames the same as it only make it last longer. Each frame holds
// only the rectangle that changed from the frame before, with a palette of its own.
struct GifWriter {
    GifFileType* gif = nullptr;
    // giflib keeps the address of this vector while `gif` is open, so the writer must stay where
    // it was made until then.
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0, framesPerSecond = 0, colours = 256;
    std::vector<std::uint8_t> written;  // the last frame written, as it came
    std::vector<std::uint8_t> held;     // the frame not yet written
    int heldFrom = 0;                   // the frame it was when it came
    // Once set it stays set: Write then skips its work and Finish returns nothing.
    bool failed = false;

    GifWriter(int w, int h, int fps, float quality)
        : width(w), height(h), framesPerSecond(fps), colours(GifColours(quality)) {
        int error = 0;
        gif = EGifOpen(&bytes, WriteToVector, &error);
        if (!gif) {
            Log::Warning("AnimatedPicture: no GIF encoder: " + GifError(error));
            return;
        }
        // Selects GIF89a, the version that has the extension blocks used for looping and for frame
        // times.
        EGifSetGifVersion(gif, true);
        // The sub-block's number 1, then the loop count, low byte first; 0 means for ever, as
        // GifReader::Loops reads it.
        static const GifByteType kLoopForEver[] = {1, 0, 0};
        // No global palette is given, since each frame brings its own. The calls must come in this
        // order, and the first one to fail stops the rest.
        failed = EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) == GIF_ERROR ||
                 EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
                 EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
                 EGifPutExtensionBlock(gif, 3, kLoopForEver) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR;
        if (failed) Log::Warning("AnimatedPicture: cannot begin the GIF: " + GifError(gif->Error));
    }
    ~GifWriter() {
        // Closes a GIF that Finish did not close. giflib may still write to `bytes` here, which is
        // alive until this body ends.
        if (gif) EGifCloseFile(gif, nullptr);
    }
    bool ok() const { return gif && !failed; }

    // Hundredths of a second from the start to frame `frame`'s start.
    int CentisecondsTo(int frame) const {
        // Times are rounded from the start and not frame by frame, so errors do not add up. At 12
        // frames a second, frames 1, 2 and 3 start at 8, 17 and 25, giving delays of 8, 9 and 8.
        // The frame rate must not be 0.
        return static_cast<int>((static_cast<long long>(frame) * 100 + framesPerSecond / 2) / framesPerSecond);
    }

    // Expects width * height * 4 bytes and rising frame numbers, as a delay is the difference of
    // two of them. If frames 0, 1 and 2 are the same and 3 differs, the call for 3 writes the held
    // picture as lasting from 0 to 3.
    void Add(const std::vector<std::uint8_t>& rgba, int frame) {
        if (!held.empty() && rgba == held) return;
        if (!held.empty()) Write(heldFrom, frame);
        held = rgba;
        heldFrom = frame;
    }

    // `frames` is the total number, and so the end of the last picture, which is still held at
    // this point. The GIF can be finished once: afterwards ok() is false.
    std::vector<std::uint8_t> Finish(int frames) {
        if (!held.empty()) Write(heldFrom, frames);
        if (!ok()) return {};
        int error = 0;
        const int closed = EGifCloseFile(gif, &error);
        // Cleared whatever the outcome, so that the destructor does not close the handle a second
        // time.
        gif = nullptr;
        if (closed == GIF_ERROR) {
            Log::Warning("AnimatedPicture: cannot end the GIF: " + GifError(error));
            return {};
        }
        return std::move(bytes);
    }

    // Writes the held frame, lasting from frame `from` to frame `to`.
    void Write(int from, int to) {
        if (!ok()) return;
        // The rectangle that changed from the frame written before (all of the first).
        int left = 0, top = 0, right = width - 1, bottom = height - 1;
        if (!written.empty()) {
            // Starts inside out, so the first pixel that differs sets all four edges. Differences
            // at (3, 2) and (7, 5) give left 3, top 2, right 7 and bottom 5, a rectangle of 5 by
            // 4. Alpha is left out of the comparison.
            left = width, top = height, right = -1, bottom = -1;
            for (int y = 0; y < height; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * width * 4;
                for (int x = 0; x < width; ++x)
                    if (std::memcmp(&held[row + x * 4], &written[row + x * 4], 3) != 0) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            }
            if (right < 0) left = right = top = bottom = 0;  // a change of alpha alone: one pixel
        }
        const int w = right - left + 1, h = bottom - top + 1;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &held[(static_cast<std::size_t>(top + y) * width + left + x) * 4];
                std::memcpy(&pixels[(static_cast<std::size_t>(y) * w + x) * 3], p, 3);
            }
        std::vector<GifByteType> indices;
        GifColorType palette[256];
        // The palette is made from the changed rectangle only, so a small change gets all the
        // colours to itself.
        MedianCut(pixels, colours, indices, palette);
        // giflib makes maps only with a power of two entries, which 64, 128 and 256 are. A null
        // map makes `good` false below.
        ColorMapObject* map = GifMakeMapObject(colours, palette);
        GraphicsControlBlock control{};
        // The picture must stay on the screen, because the next frame holds only what changed from
        // it.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = CentisecondsTo(to) - CentisecondsTo(from);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The control block has to come before the image it applies to.
        bool good = map && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
                    EGifPutImageDesc(gif, left, top, w, h, false, map) != GIF_ERROR;
        for (int y = 0; good && y < h; ++y)
            good = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * w, w) != GIF_ERROR;
        GifFreeMapObject(map);
        if (!good) {
            Log::Warning("AnimatedPicture: a GIF frame was not written: " + GifError(gif->Error));
            failed = true;
            return;
        }
        // `written` becomes the base for the next comparison. The explicit clear matters because
        // Add and Finish take an empty `held` to mean that nothing waits.
        written = std::move(held);
        held.clear();
    }
};
// A GIF read whole by giflib, from bytes in memory.
struct GifReader {
    GifFileType* gif = nullptr;
    // Only a reference: the bytes must outlive the reader.
    const std::vector<std::uint8_t>& file;
    std::size_t at = 0;

    // Near the end it gives fewer bytes than asked, which giflib sees as a failed read; `at`
    // therefore never passes the size of the file.
    static int Read(GifFileType* gif, GifByteType* into, int length) {
        auto* reader = static_cast<GifReader*>(gif->UserData);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), reader->file.size() - reader->at);
        std::memcpy(into, reader->file.data() + reader->at, n);
        reader->at += n;
        return static_cast<int>(n);
    }
    // A file that cannot be opened or decoded to the end leaves `gif` null, which callers must
    // test before using the other methods.
    explicit GifReader(const std::vector<std::uint8_t>& bytes) : file(bytes) {
        int error = 0;
        gif = DGifOpen(this, Read, &error);
        if (gif && DGifSlurp(gif) == GIF_ERROR) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
        // A picture without frames is refused too, as Loops reads the first one without checking.
        if (gif && (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->ImageCount <= 0)) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~GifReader() {
        if (gif) DGifCloseFile(gif, nullptr);
    }
    // A frame without a control block keeps the defaults: no delay, no disposal and no transparent
    // colour.
    GraphicsControlBlock Control(int frame) const {
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, frame, &control);
        return control;
    }
    // The loop count of the NETSCAPE2.0 block (0: for ever); none: played once.
    int Loops() const {
        // giflib attaches the blocks that come before an image to that image, so the loop count is
        // looked for at the first frame. The name and its data are two blocks in a row; data of 1,
        // 44, 1 means 44 + 256 = 300 loops.
        const SavedImage& first = gif->SavedImages[0];
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = first.ExtensionBlocks[i];
            const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount >= 3)
                return next.Bytes[1] | (next.Bytes[2] << 8);
        }
        return 1;
    }
    // Frame `frame` drawn over `canvas` (RGBA, the screen's size) as a viewer draws it.
    void Draw(int frame, std::vector<std::uint8_t>& canvas) const {
        const SavedImage& image = gif->SavedImages[frame];
        const GifImageDesc& d = image.ImageDesc;
        // The frame's own palette goes before the shared one; with neither, the canvas is left as
        // it was.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) return;
        const int transparent = Control(frame).TransparentColor;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int cx = d.Left + x, cy = d.Top + y;
                // A frame may reach beyond the screen, and an index beyond its palette. Such
                // pixels are skipped, as writing or reading them would leave the arrays.
                if (cx < 0 || cy < 0 || cx >= gif->SWidth || cy >= gif->SHeight) continue;
                const int index = image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
                if (index == transparent || index >= map->ColorCount) continue;
                std::uint8_t* p = &canvas[(static_cast<std::size_t>(cy) * gif->SWidth + cx) * 4];
                p[0] = map->Colors[index].Red, p[1] = map->Colors[index].Green, p[2] = map->Colors[index].Blue;
                p[3] = 255;
            }
    }
};

std::optional<AnimatedPicture::Info> InspectGif(const std::vector<std::uint8_t>& file) {
    GifReader reader(file);
    if (!reader.gif) return std::nullopt;
    AnimatedPicture::Info info;
    info.format = AnimatedPicture::Format::Gif;
    info.width = reader.gif->SWidth;
    info.height = reader.gif->SHeight;
    info.frames = reader.gif->ImageCount;
    info.loops = reader.Loops();
    // Delays are in hundredths of a second, hence the 10: a delay of 25 adds 250 ms.
    for (int i = 0; i < reader.gif->ImageCount; ++i) info.durationMs += reader.Control(i).DelayTime * 10;
    return info;
}

// Gives one full RGBA canvas a frame, not just the part the frame changed; an unreadable file
// gives an empty list.
std::vector<std::vector<std::uint8_t>> DecodeGif(const std::vector<std::uint8_t>& file) {
    std::vector<std::vector<std::uint8_t>> frames;
    GifReader reader(file);
    if (!reader.gif) return frames;
    const std::size_t size = static_cast<std::size_t>(reader.gif->SWidth) * reader.gif->SHeight * 4;
    std::vector<std::uint8_t> canvas(size, 0);
    for (int i = 0; i < reader.gif->ImageCount; ++i) {
        // Kept for a frame that asks for the canvas to be put back as it was before it.
        const std::vector<std::uint8_t> before = canvas;
        reader.Draw(i, canvas);
        frames.push_back(canvas);
        // Disposal comes after the canvas has been stored: it changes only what the next frame is
        // drawn over.
        const int disposal = reader.Control(i).DisposalMode;
        const GifImageDesc& d = reader.gif->SavedImages[i].ImageDesc;
        if (disposal == DISPOSE_PREVIOUS) canvas = before;
        // Clears the frame's rectangle, cut to the screen, to transparent and not to the file's
        // background colour.
        if (disposal == DISPOSE_BACKGROUND)
            for (int y = std::max(0, d.Top); y < std::min(reader.gif->SHeight, d.Top + d.Height); ++y)
                for (int x = std::max(0, d.Left); x < std::min(reader.gif->SWidth, d.Left + d.Width); ++x)
                    std::memset(&canvas[(static_cast<std::size_t>(y) * reader.gif->SWidth + x) * 4], 0, 4);
    }
    return frames;
}

}  // namespace

// Gives the writer of the unnamed namespace a name inside GifPicture, with the same constructors.
struct GifPicture::Writer : GifWriter {
    using GifWriter::GifWriter;
};

bool GifPicture::CanMake() { return true; }

GifPicture::GifPicture(int width, int height, int framesPerSecond, float quality)
    : writer_(std::make_unique<Writer>(width, height, framesPerSecond, quality)) {}

// Defined here because destroying `writer_` needs the complete Writer type.
GifPicture::~GifPicture() = default;

bool GifPicture::ok() const { return writer_->ok(); }

void GifPicture::Add(const std::vector<std::uint8_t>& rgba, int frame) { writer_->Add(rgba, frame); }

std::vector<std::uint8_t> GifPicture::Finish(int frames) { return writer_->Finish(frames); }

std::optional<AnimatedPicture::Info> GifPicture::Inspect(const std::vector<std::uint8_t>& file) {
    return InspectGif(file);
}

std::vector<std::vector<std::uint8_t>> GifPicture::DecodeFrames(const std::vector<std::uint8_t>& file) {
    return DecodeGif(file);
}

}  // namespace platform
