/*
 * Blends a fading picture straight into the target surface's pixels in place of SDL's blitter.
 * Draw first checks the target, the alpha, both pixel formats and, once per process, that FadeRow
 * reproduces SDL's output. It then cuts the rectangle, locks the texture, flushes the renderer and
 * passes each visible row to FadeRow, which picks an AVX2 or a plain build of the same loop. A
 * false result means nothing was blended and the caller must let SDL draw. The target and the
 * counter are plain globals without a lock, so calls must not overlap across threads.
 */
#include "platform/SurfaceFade.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {

// Borrowed, not owned: Draw dereferences it, so it must be cleared or replaced before the surface
// is freed.
SDL_Surface* target = nullptr;
std::uint64_t drawnCount = 0;

// FadeRow's arithmetic over `bytes` bytes, the alpha bytes included (set after).
inline void FadeBytes(const std::uint8_t* src, std::uint8_t* dst, int bytes, unsigned alpha) {
    // Equals what the general loop gives for 128, without the 16-bit product: 5 over 8 gives 2 + 4
    // + 0 = 6, and 5 over 7 gives 2 + 3 + 1 = 6.
    if (alpha == 128) {
        for (int i = 0; i < bytes; ++i)
            dst[i] = static_cast<std::uint8_t>((src[i] >> 1) + (dst[i] >> 1) + (src[i] & dst[i] & 1));
        return;
    }
    for (int i = 0; i < bytes; ++i) {
        // A negative difference wraps, and the byte addition wraps it back. With alpha 77, 200
        // over 100 gives 7700 >> 8 = 30, so 130; 100 over 200 gives 57836 >> 8 = 225, and 425
        // modulo 256 is 169.
        const auto moved = static_cast<std::uint16_t>(static_cast<std::uint16_t>((src[i] - dst[i]) * alpha) >> 8);
        dst[i] = static_cast<std::uint8_t>(dst[i] + moved);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LQ_FADE_AVX2 1
// `flatten` inlines FadeBytes here, so its loops are compiled with AVX2 instructions. Call it only
// after the processor check, as another processor would stop on an illegal instruction.
__attribute__((target("avx2"), flatten)) void FadeBytesAvx2(const std::uint8_t* src, std::uint8_t* dst, int bytes,
                                                            unsigned alpha) {
    FadeBytes(src, dst, bytes, alpha);
}
#endif

}  // namespace

void SurfaceFade::SetTarget(SDL_Surface* surface) { target = surface; }

std::uint64_t SurfaceFade::drawn() { return drawnCount; }

void SurfaceFade::FadeRow(const std::uint8_t* picture, std::uint8_t* row, int pixels, Uint8 alpha) {
    const int bytes = pixels * 4;
#ifdef LQ_FADE_AVX2
    // The processor is asked once, not for every row.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) FadeBytesAvx2(picture, row, bytes, alpha);
    else FadeBytes(picture, row, bytes, alpha);
#else
    FadeBytes(picture, row, bytes, alpha);
#endif
    // The alpha bytes, a pixel at a time as words (a byte store every fourth byte does not
    // vectorise, and took as long as the blend).
    for (int i = 0; i < pixels; ++i) {
        std::uint32_t word;
        std::memcpy(&word, row + i * 4, 4);
        // Alpha is the fourth byte in memory, which is the word's top byte on a little-endian
        // machine and its lowest on a big-endian one.
        word |= SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0x000000FFu;
        std::memcpy(row + i * 4, &word, 4);
    }
}

bool SurfaceFade::FadeRowMatchesSdl() {
    // Runs at the first call only; later calls return the stored answer.
    static const bool matches = [] {
        // Pixel (s, d) of a 256 x 256 picture has channels s, 255 - s and d, over a row whose
        // channels are d, 255 - d and s: every pair of values meets in every channel.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_XBGR8888);
        SDL_Surface* below = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        // If a surface could not be made, `same` starts false, the loops are skipped and the
        // answer is no.
        bool same = picture && below && SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND) == 0;
        std::vector<std::uint8_t> start(256 * 256 * 4), ours;
        for (int s = 0; same && s < 256; ++s)
            for (int d = 0; d < 256; ++d) {
                std::uint8_t* p = static_cast<std::uint8_t*>(picture->pixels) + s * picture->pitch + d * 4;
                std::uint8_t* b = start.data() + (s * 256 + d) * 4;
                p[0] = static_cast<std::uint8_t>(s), p[1] = static_cast<std::uint8_t>(255 - s);
                p[2] = static_cast<std::uint8_t>(d), p[3] = 0;
                b[0] = static_cast<std::uint8_t>(d), b[1] = static_cast<std::uint8_t>(255 - d);
                // A varying alpha underneath shows that the result becomes opaque whatever the row
                // held before.
                b[2] = static_cast<std::uint8_t>(s), b[3] = static_cast<std::uint8_t>(s ^ d);
            }
        // A few alphas: both ends, and 128 (a case of SDL's own) with its neighbours.
        for (const int alpha : {1, 77, 127, 128, 129, 254}) {
            if (!same) break;
            // Each alpha starts again from the same pixels. Rows are copied one by one because a
            // surface's pitch may exceed the 1024 bytes (256 pixels of 4) of a packed row.
            for (int y = 0; y < 256; ++y)
                std::memcpy(static_cast<std::uint8_t*>(below->pixels) + y * below->pitch, start.data() + y * 1024, 1024);
            ours = start;
            SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(alpha));
            same = SDL_BlitSurface(picture, nullptr, below, nullptr) == 0;
            for (int y = 0; same && y < 256; ++y) {
                FadeRow(static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch, ours.data() + y * 1024,
                        256, static_cast<Uint8>(alpha));
                same = std::memcmp(static_cast<const std::uint8_t*>(below->pixels) + y * below->pitch,
                                   ours.data() + y * 1024, 1024) == 0;
            }
        }
        if (picture) SDL_FreeSurface(picture);
        if (below) SDL_FreeSurface(below);
        if (!same) Log::Info("Drawing: SDL blends fading pictures otherwise here; it draws them");
        return same;
    }();
    return matches;
}

bool SurfaceFade::Draw(SDL_Renderer* renderer, SDL_Texture* gpu, SDL_Rect src, SDL_Rect dst, const SDL_Rect* clip,
                       Uint8 alpha) {
    if (!target || alpha == 0 || alpha == 255 || target->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    Uint32 format = 0;
    int access = 0;
    // The comparison with SDL comes last, so its cost is paid only once a picture meets the other
    // conditions.
    if (SDL_QueryTexture(gpu, &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_XBGR8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || !FadeRowMatchesSdl())
        return false;
    // What SDL would draw: the rectangle within the surface and the clip.
    SDL_Rect within = dst;
    const SDL_Rect whole{0, 0, target->w, target->h};
    // With nothing visible the job is done: true keeps SDL from being asked, and the counter stays
    // as it was.
    if (!SDL_IntersectRect(&within, &whole, &within)) return true;
    if (clip && !SDL_IntersectRect(&within, clip, &within)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    // Locked before anything is flushed or written, so a failure can still be handed to SDL.
    if (SDL_LockTexture(gpu, nullptr, &pixels, &pitch) != 0) return false;
    // SDL queues its draws; left in the queue, earlier ones would be painted later, over this
    // picture.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = within.y; y < within.y + within.h; ++y) {
        // Source and destination have the same size, so a cut shifts the source by as much: with
        // dst.y at -10 and src.y at 0, surface row 0 takes picture row 10.
        const auto* from = static_cast<const std::uint8_t*>(pixels) +
                           static_cast<std::ptrdiff_t>(src.y + y - dst.y) * pitch +
                           static_cast<std::ptrdiff_t>(src.x + within.x - dst.x) * 4;
        auto* to = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch +
                   static_cast<std::ptrdiff_t>(within.x) * 4;
        FadeRow(from, to, within.w, alpha);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(gpu);
    ++drawnCount;
    return true;
}

}  // namespace platform
