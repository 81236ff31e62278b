// make_icons: the application's icon in the hicolor theme's sizes, a step of the build.
//
//   make_icons --svg FILE --name NAME --out DIR [--sizes 48,64,...]
//
// FILE is rasterised with the game's own picture loader at each size, straight from the
// vectors (never scaled from another size), into DIR/<N>x<N>/apps/NAME.png, the layout of
// share/icons/hicolor. Exit status 0 when every size was written, 1 otherwise, 2 for a bad
// command line.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    platform::OptionParser parser("make_icons", "Rasterises the application's icon into the hicolor theme's sizes.");
    CLI::App& app = parser.app();
    std::string svgPath, name, out;
    std::vector<int> sizes = {48, 64, 128, 256, 512};
    app.add_option("--svg", svgPath, "the icon's SVG")->type_name("FILE")->required()->check(CLI::ExistingFile);
    app.add_option("--name", name, "the icon's name (the application's id)")->type_name("NAME")->required();
    app.add_option("--out", out, "the theme folder to fill")->type_name("DIR")->required();
    app.add_option("--sizes", sizes, "the sizes in pixels")
        ->type_name("N,...")
        ->delimiter(',')
        ->capture_default_str()
        ->check(CLI::Range(16, 1024));
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return *code;

    const fs::path svg = fs::absolute(svgPath);
    platform::Log::SetEcho(true);
    platform::Application::SetAssetRoot(svg.parent_path().string());
    platform::AssetLoader::SetRasterRoot("");  // every size from the vectors
    int failed = 0;
    for (const int size : sizes) {
        platform::Log::ClearCapture();
        platform::TexturePtr picture = platform::AssetLoader::LoadTexture(svg.filename().string(), size, size);
        const bool placeholder = platform::Log::ContainsSubstring("cannot load picture");
        const std::vector<std::uint8_t> bytes = placeholder ? std::vector<std::uint8_t>{} : picture->EncodeToPNG();
        platform::AssetLoader::ClearCache();
        const fs::path png =
            fs::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (name + ".png");
        // Whole or not at all: a half-written icon would be installed as it is.
        if (bytes.empty() || !platform::FileSystem::CreateDirectories(png.parent_path().string()) ||
            !platform::FileSystem::WriteFileAtomic(png.string(), bytes)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", png.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
