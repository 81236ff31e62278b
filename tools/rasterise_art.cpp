// rasterise_art: the build's step that turns every SVG of the art into a PNG at the size the
// game draws it (its own size), with the game's own loader, so that the game decodes a PNG
// instead of rasterising an SVG while a scene loads. The SVGs stay the art's source.
//
//   rasterise_art --assets DIR --out DIR
//
// DIR/<path>.svg becomes OUT/<path>.svg.png; a PNG newer than its SVG is left as it is, and a
// PNG whose SVG has gone is removed. Folders whose name starts with "_" (the art's scripts)
// are skipped. Exit status 0 when every picture was written, 1 otherwise, 2 for a bad
// command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"

namespace {

namespace fs = std::filesystem;

bool Skipped(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (part.string().starts_with("_")) return true;
    return false;
}

bool IsSvg(const fs::path& p) { return p.extension() == ".svg"; }

// Whole or not at all, without waiting for the disk: a build output can be made again.
bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path part = path.string() + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) return false;
    }
    fs::rename(part, path, ec);
    return !ec;
}

bool UpToDate(const fs::path& svg, const fs::path& png) {
    std::error_code ec;
    return fs::exists(png, ec) && fs::last_write_time(png, ec) >= fs::last_write_time(svg, ec);
}

}  // namespace

int main(int argc, char** argv) {
    platform::OptionParser parser("rasterise_art",
                                  "Turns every SVG of the art into a PNG at the size the game draws it.");
    CLI::App& app = parser.app();
    std::string assetsText, outText;
    app.add_option("--assets", assetsText, "the asset folder")->type_name("DIR")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", outText, "the folder for the PNGs")->type_name("DIR")->required();
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return *code;
    const fs::path assets = assetsText, out = outText;
    platform::Log::SetEcho(true);
    platform::Application::SetAssetRoot(assets.string());
    platform::AssetLoader::SetRasterRoot("");  // rasterise every SVG here, never read old output

    int written = 0, failed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path relative = fs::relative(entry.path(), assets);
        if (!entry.is_regular_file() || !IsSvg(entry.path()) || Skipped(relative)) continue;
        const fs::path png = out / (relative.string() + ".png");
        if (UpToDate(entry.path(), png)) continue;
        platform::Log::ClearCapture();
        platform::TexturePtr picture = platform::AssetLoader::LoadTexture(relative.generic_string());
        const bool placeholder = platform::Log::ContainsSubstring("cannot load picture");
        const std::vector<std::uint8_t> bytes = placeholder ? std::vector<std::uint8_t>{} : picture->EncodeToPNG();
        platform::AssetLoader::ClearCache();
        if (bytes.empty() || !Write(png, bytes)) {
            std::fprintf(stderr, "rasterise_art: cannot rasterise %s\n", relative.c_str());
            ++failed;
            continue;
        }
        ++written;
    }
    // Pictures of SVGs that went would otherwise show in their place.
    std::error_code ec;
    if (fs::is_directory(out, ec)) {
        std::vector<fs::path> orphans;
        for (const auto& entry : fs::recursive_directory_iterator(out)) {
            const std::string name = entry.path().string();
            if (!entry.is_regular_file() || !name.ends_with(".svg.png")) continue;
            const fs::path svg = assets / fs::relative(entry.path(), out).replace_extension();
            if (!fs::exists(svg, ec)) orphans.push_back(entry.path());
        }
        for (const fs::path& orphan : orphans) fs::remove(orphan, ec);
    }
    std::printf("rasterise_art: %d pictures written, %d failed\n", written, failed);
    return failed ? 1 : 0;
}
