#pragma once
// A few worker threads that decode pictures' pixels for the main thread, which then only
// uploads them: a scene's first frame, a pop-up opened for the first time or a new
// background never waits for PNG decoding.
//
// Rules:
// - A job runs a texture's decoder (Texture2D::PixelDecoder: reads a file and decodes it,
//   touching no shared state) and keeps its pixels until the texture takes them.
// - Jobs start in the order they were asked for, on kThreads threads.
// - Wait blocks until a job has run (a picture whose pixels are needed now: code reads
//   them, or a screen capture must show everything).
// - Shutdown runs what is left and stops the threads (the engine calls it when it shuts
//   down); a later Start starts them again.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class PictureDecoding {
public:
    static constexpr int kThreads = 2;

    struct Job {
        std::function<std::vector<std::uint8_t>()> decode;
        std::vector<std::uint8_t> pixels;  // the decoder's result, once `done`
        std::atomic<bool> done{false};
    };

    // Queues `decode`; the job is done once its pixels are there.
    static std::shared_ptr<Job> Start(std::function<std::vector<std::uint8_t>()> decode);
    static void Wait(Job& job);
    // Jobs asked for and not yet run.
    static std::size_t pending();
    static void Shutdown();
};

}  // namespace platform
