#pragma once
// An opaque picture fading at its own size (the transition cover, every frame of a scene
// change) blended into the surface SDL's software renderer draws into by the game's own
// code, which gives SDL's pixels in about a third of SDL's time.
//
// Rules:
// - Only where the renderer draws into a surface code may write into too (the headless
//   game's; SetTarget, for each frame drawn), only for a picture's own copy with no alpha
//   channel (XBGR8888, streaming: its pixels can be read) onto an RGBA32 surface, and only
//   where FadeRow gives SDL's pixels (checked once, FadeRowMatchesSdl). Anywhere else Draw
//   says no and SDL draws the picture.
// - Everything drawn before it is flushed into the surface first, and it is cut to the clip.
#include <cstdint>

#include <SDL.h>

namespace platform {

class SurfaceFade {
public:
    // The surface of the frame being drawn, or nullptr (SDL draws everything).
    static void SetTarget(SDL_Surface* surface);
    // Draws `gpu`'s region `src` at `dst` (output pixels, the same size) faded by `alpha`
    // within `clip` (nullptr: none); false when it cannot (see the rules).
    static bool Draw(SDL_Renderer* renderer, SDL_Texture* gpu, SDL_Rect src, SDL_Rect dst, const SDL_Rect* clip,
                     Uint8 alpha);
    // One row of `pixels` pixels of an opaque picture (bytes r, g, b and one unused) faded by
    // `alpha` (1..254) onto a row of r, g, b, a pixels, as SDL's software blitter does it:
    // each channel moves from the row's value by their difference times alpha, taken modulo
    // 2^16 and shifted down by 8, modulo 256 (alpha 128: the mean of the two, rounded down
    // unless both are odd), and the row's alpha becomes opaque.
    static void FadeRow(const std::uint8_t* picture, std::uint8_t* row, int pixels, Uint8 alpha);
    // Whether FadeRow gives the pixels SDL's blitter gives here, found once by blending a
    // picture of every pair of channel values both ways (another SDL may blend otherwise).
    static bool FadeRowMatchesSdl();
    // How many pictures Draw has drawn (for tests and profiling tools).
    static std::uint64_t drawn();
};

}  // namespace platform
