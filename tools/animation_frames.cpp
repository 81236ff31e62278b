// animation_frames: reads an animated WebP or GIF with its library's own decoder, prints its size, frame
// count and length, and writes chosen frames as PNGs so that they can be looked at.
//
//   animation_frames <file.webp|file.gif> [out-folder] [--every N]
//
// Without a folder it only prints. Frames are written as frame_<k>.png, every Nth (10 by
// default) and always the first and the last. Exits with status 1 when the file cannot be read.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/AnimatedPicture.h"
#include "platform/FileSystem.h"
#include "platform/Texture2D.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: animation_frames <file.webp|file.gif> [out-folder] [--every N]\n");
        return argc < 2 ? 1 : 0;
    }
    std::string folder;
    int every = 10;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc) every = std::max(1, std::atoi(argv[++i]));
        else folder = argv[i];
    }
    const auto bytes = platform::FileSystem::ReadFile(argv[1]);
    const auto info = bytes ? platform::AnimatedPicture::Inspect(*bytes) : std::nullopt;
    if (!info) {
        std::fprintf(stderr, "animation_frames: %s is not an animated picture libwebp or giflib can read\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d, %d frames, %.3f s, %zu bytes, loops %d\n", argv[1], info->width, info->height,
                info->frames, info->durationMs / 1000.0, bytes->size(), info->loops);
    if (folder.empty()) return 0;
    std::filesystem::create_directories(folder);
    const auto frames = platform::AnimatedPicture::DecodeFrames(*bytes);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        if (k % static_cast<std::size_t>(every) != 0 && k + 1 != frames.size()) continue;
        platform::Texture2D picture(info->width, info->height, platform::TextureFormat::RGBA32);
        // The decoder gives the top row first; a texture holds the bottom row first.
        const std::size_t row = static_cast<std::size_t>(info->width) * 4;
        for (int y = 0; y < info->height; ++y)
            std::memcpy(picture.RawData().data() + (info->height - 1 - y) * row, frames[k].data() + y * row, row);
        const std::string path = folder + "/frame_" + std::to_string(k) + ".png";
        if (!platform::FileSystem::WriteFileAtomic(path, picture.EncodeToPNG()))
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return 0;
}
