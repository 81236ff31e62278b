// The paint engine under the player's finger: each dab beside the floor no dab can beat
// (glibc's wmemset of the rows it covers, timed in the same run), the lock-region growth on
// a real nail-shape mask, and the upload of a changed rectangle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/FloodFillTools.h"
#include "nail_editor/paint/PaintCanvas.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/Tintwork.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/AssetLoader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

using namespace lacquerly;

constexpr int kCentreX = 150, kCentreY = 200;

platform::TexturePtr Picture(const char* path) {
    platform::Log::SetEcho(false);
    return platform::AssetLoader::LoadTexture(path);
}

// The nail scene's canvas: the bare nail, the oval shape's mask and its lock region, as
// the painting set-up leaves them, at the nail's own size or drawn at another.
PaintCanvas NailCanvas(int width = 0, int height = 0) {
    platform::Log::SetEcho(false);
    auto load = [&](const char* path) {
        return width > 0 ? platform::AssetLoader::LoadTexture(path, width, height)
                         : platform::AssetLoader::LoadTexture(path);
    };
    PaintCanvas c;
    const platform::TexturePtr nail = load("nails/bare_nail.svg");
    c.texWidth = nail->width();
    c.texHeight = nail->height();
    c.pixels = PaintUtils::ReadPixels32(*nail);
    c.maskPixels = PaintUtils::ReadPixels32(*load("nails/shapes/shape_00_oval.svg"));
    c.useMaskLayerOnly = true;
    c.useAdditiveColors = false;
    c.canDrawOnBlack = true;
    FloodFillTools::CreateAreaLockMask(c.texWidth / 2, c.texHeight / 2, c);
    c.useLockArea = true;
    c.paintColor = {200, 30, 60, 255};
    c.brushSize = 30;
    return c;
}

// The pixels of a disc as row spans, by the disc's definition (dx^2 + dy^2 < r^2).
struct Span {
    int y, x0, x1;
};
std::vector<Span> DiscSpans(int cx, int cy, int r) {
    std::vector<Span> spans;
    for (int dy = -r; dy < r; ++dy) {
        int lo = 1, hi = 0;
        for (int dx = -r; dx < r; ++dx)
            if (dx * dx + dy * dy < r * r) {
                if (lo > hi) lo = dx;
                hi = dx;
            }
        if (lo <= hi) spans.push_back({cy + dy, cx + lo, cx + hi});
    }
    return spans;
}

std::int64_t PixelCount(const std::vector<Span>& spans) {
    std::int64_t n = 0;
    for (const Span& s : spans) n += s.x1 - s.x0 + 1;
    return n;
}

// The floor no dab can beat: glibc's wmemset of each row the disc covers, with the colour.
void FloorFill(PaintCanvas& c, const std::vector<Span>& spans) {
    static_assert(sizeof(wchar_t) == 4, "the floor writes one 32-bit pixel per wide character");
    wchar_t colour;
    const std::uint8_t bytes[4] = {c.paintColor.r, c.paintColor.g, c.paintColor.b, c.paintColor.a};
    std::memcpy(&colour, bytes, 4);
    for (const Span& s : spans)
        std::wmemset(reinterpret_cast<wchar_t*>(c.pixels.data() + c.PixelIndex(s.x0, s.y)), colour,
                     static_cast<std::size_t>(s.x1 - s.x0 + 1));
}

// Times `ours` and `floor` in alternating batches of one run, so that both see the same
// machine: the counters give each one's time per call and their ratio, over all batches
// and over each one's fastest batch (the least disturbed on a busy machine).
template <class Ours, class Floor>
void Compare(benchmark::State& state, PaintCanvas& c, Ours&& ours, Floor&& floor, const char* oursName = "ours",
             const char* floorName = "floor") {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 32;
    double oursNs = 0, floorNs = 0;
    double oursBest = 1e300, floorBest = 1e300;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            ours();
            benchmark::DoNotOptimize(c.pixels.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            floor();
            benchmark::DoNotOptimize(c.pixels.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double f = std::chrono::duration<double, std::nano>(t2 - t1).count();
        oursNs += o, floorNs += f;
        oursBest = std::min(oursBest, o), floorBest = std::min(floorBest, f);
        calls += kBatch;
    }
    state.counters[std::string(oursName) + "_ns"] = oursNs / static_cast<double>(calls);
    state.counters[std::string(floorName) + "_ns"] = floorNs / static_cast<double>(calls);
    state.counters["ratio"] = oursNs / floorNs;
    state.counters["ratio_best"] = oursBest / floorBest;
}

enum class DabKind { Solid, Additive, Pattern };

void UsePattern(PaintCanvas& c) {
    BitmapBrushesTools::ReadCurrentCustomPattern(c, Picture("catalogue/patterns/01_stripes.svg"));
}

// One dab at the canvas's centre, confined to the nail's lock region, against the floor of
// the same rows.
void BM_DabAgainstFloor(benchmark::State& state, DabKind kind, int width, int height, int radius) {
    PaintCanvas c = NailCanvas(width, height);
    c.brushSize = radius;
    const int cx = c.texWidth / 2, cy = c.texHeight / 2;
    if (kind == DabKind::Additive) c.useAdditiveColors = true;
    if (kind == DabKind::Pattern) UsePattern(c);
    const std::vector<Span> spans = DiscSpans(cx, cy, radius);
    Compare(
        state, c,
        [&] {
            if (kind == DabKind::Pattern) VectorBrushesTools::DrawPatternCircle(cx, cy, c);
            else VectorBrushesTools::DrawCircle(cx, cy, c);
        },
        [&] { FloorFill(c, spans); }, "dab", "wmemset");
    state.counters["pixels"] = static_cast<double>(PixelCount(spans));
}
#define LQ_DAB_CASES(name, kind)                                                   \
    BENCHMARK_CAPTURE(BM_DabAgainstFloor, name##_R30_300x400, kind, 0, 0, 30);     \
    BENCHMARK_CAPTURE(BM_DabAgainstFloor, name##_R60_300x400, kind, 0, 0, 60);     \
    BENCHMARK_CAPTURE(BM_DabAgainstFloor, name##_R30_512x512, kind, 512, 512, 30); \
    BENCHMARK_CAPTURE(BM_DabAgainstFloor, name##_R60_512x512, kind, 512, 512, 60)
LQ_DAB_CASES(Solid, DabKind::Solid);
LQ_DAB_CASES(Additive, DabKind::Additive);
LQ_DAB_CASES(Pattern, DabKind::Pattern);

// The dabs of a stroke, as a finger paints them: a swipe across the nail's middle, its dabs a
// quarter radius apart, each keeping the stroke's highest coverage on the rim; per dab,
// against the floor of one dab's rows.
void BM_StrokeDabAgainstFloor(benchmark::State& state, DabKind kind, int radius) {
    PaintCanvas c = NailCanvas();
    c.brushSize = radius;
    if (kind == DabKind::Additive) c.useAdditiveColors = true;
    if (kind == DabKind::Pattern) UsePattern(c);
    const int cx = c.texWidth / 2, cy = c.texHeight / 2;
    const glm::vec2 from{float(cx - 40), float(cy)}, to{float(cx + 40), float(cy + 6)};
    const float spacing = VectorBrushesTools::kStrokeSpacing * static_cast<float>(radius);
    const int dabs = static_cast<int>(std::ceil(glm::length(to - from) / spacing));
    const std::vector<Span> spans = DiscSpans(cx, cy, radius);
    Compare(
        state, c,
        [&] {
            VectorBrushesTools::BeginStroke(c);
            VectorBrushesTools::DrawStrokeDab(from, kind == DabKind::Pattern, c);
            VectorBrushesTools::DrawStrokeSegment(from, to, kind == DabKind::Pattern, c);
        },
        [&] {
            for (int i = 0; i <= dabs; ++i) FloorFill(c, spans);
        },
        "stroke", "wmemset");
    state.counters["dabs"] = dabs + 1;
}
BENCHMARK_CAPTURE(BM_StrokeDabAgainstFloor, Solid_R30, DabKind::Solid, 30);
BENCHMARK_CAPTURE(BM_StrokeDabAgainstFloor, Pattern_R30, DabKind::Pattern, 30);

// --- Sticker stamp ------------------------------------------------------------------------

void UseSticker128(PaintCanvas& c) {
    c.customBrush = platform::AssetLoader::LoadTexture("catalogue/stickers/01_heart.svg", 128, 128);
    BitmapBrushesTools::ReadCurrentCustomBrush(c);
    c.brushMode = BrushProperties::Simple;
    c.useCustomBrushAlpha = true;
    c.useLockArea = false;
}

void BM_StickerStamp_128(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    UseSticker128(c);
    for (auto _ : state) {
        BitmapBrushesTools::DrawCustomBrush2(kCentreX, kCentreY, c);
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.customBrushWidth * c.customBrushHeight);
}
BENCHMARK(BM_StickerStamp_128);

void BM_StickerStamp_128_PlainLoop(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    UseSticker128(c);
    const int w = c.customBrushWidth, h = c.customBrushHeight;
    const int left = kCentreX - w / 2, bottom = kCentreY - h / 2;
    for (auto _ : state) {
        for (int j = 0; j < h; ++j)
            std::memcpy(c.pixels.data() + c.PixelIndex(left, bottom + j),
                        c.customBrushBytes.data() + static_cast<std::size_t>(j) * w * 4, static_cast<std::size_t>(w) * 4);
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_StickerStamp_128_PlainLoop);

// --- Line ---------------------------------------------------------------------------------

// 101 points from (100, 200) to (200, 200): six dabs, at every 16th point.
void BM_Line100_BrushSize30(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    for (auto _ : state) {
        VectorBrushesTools::DrawLine({100, 200}, {200, 200}, c);
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 6 * PixelCount(DiscSpans(0, 0, 30)));
}
BENCHMARK(BM_Line100_BrushSize30);

void BM_Line100_BrushSize30_PlainLoop(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    std::vector<std::vector<Span>> dabs;
    for (int x = 115; x <= 200; x += 16) dabs.push_back(DiscSpans(x, 200, 30));
    std::uint32_t colour = 0xff3c1ec8;
    for (auto _ : state) {
        for (const auto& spans : dabs)
            for (const Span& s : spans) {
                std::uint8_t* row = c.pixels.data() + c.PixelIndex(0, s.y);
                for (int x = s.x0; x <= s.x1; ++x) std::memcpy(row + x * 4, &colour, 4);
            }
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 6 * PixelCount(DiscSpans(0, 0, 30)));
}
BENCHMARK(BM_Line100_BrushSize30_PlainLoop);

// --- Lock region --------------------------------------------------------------------------

void BM_LockRegionGrowth_NailShape(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    std::int64_t inside = 0;
    for (auto _ : state) {
        FloodFillTools::CreateAreaLockMask(50, 50, c);
        benchmark::DoNotOptimize(c.lockMaskPixels.data());
    }
    for (std::size_t i = 0; i < c.lockMaskPixels.size(); i += 4) inside += c.lockMaskPixels[i];
    state.counters["region_pixels"] = static_cast<double>(inside);
    state.SetItemsProcessed(state.iterations() * c.texWidth * c.texHeight);
}
BENCHMARK(BM_LockRegionGrowth_NailShape);

// The floor for the growth: clearing the region and testing every mask pixel once.
void BM_LockRegionGrowth_PlainScan(benchmark::State& state) {
    PaintCanvas c = NailCanvas();
    const std::uint8_t* seed = c.maskPixels.data() + c.PixelIndex(50, 50);
    std::uint32_t s;
    std::memcpy(&s, seed, 4);
    for (auto _ : state) {
        c.lockMaskPixels.assign(c.ByteCount(), 0);
        for (std::size_t i = 0; i < c.maskPixels.size(); i += 4) {
            std::uint32_t p;
            std::memcpy(&p, c.maskPixels.data() + i, 4);
            c.lockMaskPixels[i] = p == s;
        }
        benchmark::DoNotOptimize(c.lockMaskPixels.data());
    }
    state.SetItemsProcessed(state.iterations() * c.texWidth * c.texHeight);
}
BENCHMARK(BM_LockRegionGrowth_PlainScan);

// --- Upload -------------------------------------------------------------------------------

// What a radius-30 dab leaves to upload: its 59 x 59 rectangle.
void BM_Upload_DabRectangle(benchmark::State& state) {
    platform::GameObject object("PaintEngine");
    auto* engine = object.AddComponent<Tintwork>();
    engine->SetDrawingTexture(Picture("nails/bare_nail.svg"));
    for (auto _ : state) {
        engine->MarkChanged({kCentreX - 29, kCentreY - 29, 59, 59});
        engine->UpdateTexture();
        benchmark::DoNotOptimize(engine->tex->RawData().data());
    }
}
BENCHMARK(BM_Upload_DabRectangle);

// For comparison, the whole canvas, as an upload without change tracking would copy.
void BM_Upload_WholeCanvas(benchmark::State& state) {
    platform::GameObject object("PaintEngine");
    auto* engine = object.AddComponent<Tintwork>();
    engine->SetDrawingTexture(Picture("nails/bare_nail.svg"));
    for (auto _ : state) {
        engine->MarkWholeCanvasChanged();
        engine->UpdateTexture();
        benchmark::DoNotOptimize(engine->tex->RawData().data());
    }
}
BENCHMARK(BM_Upload_WholeCanvas);

}  // namespace
