// The showcase's picture save off the frame: PNG encoding of a capture of the reference
// screen (1080 x 1920, three 8-bit channels), the work the worker does before it writes the
// two files. The picture is a showcase background with the hand's picture over it, so that
// it compresses as a real capture does rather than as a flat colour.
#include <benchmark/benchmark.h>

#include "platform/AssetLoader.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

platform::TexturePtr Capture() {
    platform::Log::SetEcho(false);
    const platform::TexturePtr background = platform::AssetLoader::LoadTexture("showcase/bg_01_pink_bokeh.svg");
    const platform::TexturePtr hand = platform::AssetLoader::LoadTexture("hands/hand_0.svg");
    auto capture = std::make_shared<platform::Texture2D>(kWidth, kHeight, platform::TextureFormat::RGB24);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            platform::Color32 c =
                background->GetPixel(x * background->width() / kWidth, y * background->height() / kHeight);
            const int hx = x - (kWidth - hand->width()) / 2, hy = y - (kHeight - hand->height()) / 2;
            const platform::Color32 h = hand->GetPixel(hx, hy);
            auto over = [&](std::uint8_t under, std::uint8_t top) {
                return static_cast<std::uint8_t>((top * h.a + under * (255 - h.a)) / 255);
            };
            capture->SetPixel(x, y, {over(c.r, h.r), over(c.g, h.g), over(c.b, h.b), 255});
        }
    return capture;
}

void BM_EncodeCapturePng(benchmark::State& state) {
    const platform::TexturePtr capture = Capture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = capture->EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeCapturePng)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
