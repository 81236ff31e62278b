#pragma once
// The engine: a back-end and the frame loop. RunFrame() holds the whole frame order, each
// system it runs named there as one step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "platform/Texture2D.h"

namespace platform {

struct EngineOptions {
    bool headless = false;
    int width = 1080;  // headless surface; window size is scaled down to fit a desktop
    int height = 1920;
    double fixedStep = 1.0 / 60.0;
    long maxFrames = -1;  // stop after this many frames (-1: until quit)
    // A fixed-step run's clock is not the wall's: a frame that asks to be drawn whole
    // (RequestWholeFrame) waits there for pictures still being decoded, as the time a device
    // gives the workers, so that how many frames anything takes never depends on the
    // machine. True: pictures arrive in their own time, as in a window (tests of what a
    // window shows meanwhile).
    bool picturesInRealTime = false;
};

class ScriptRunner;

class Engine {
public:
    static bool Init(const EngineOptions& options);
    static void Shutdown();
    static bool initialized();

    // Runs frames until quit (window closed, Application::Quit, the frame limit).
    static int Run();
    static void RunFrame();
    static void RunFrames(int count);
    static void RunSeconds(double seconds);  // fixed-step: seconds / step frames

    // Asks the headless back-end to draw this frame (something will read its pixels).
    static void RequestRender();
    // True once a frame numbered `sinceFrame` (Time::frameCount) or later has been drawn with
    // every picture in it, none left out while its pixels were still being decoded. A headless
    // run draws only frames something looks at: one waiting for this asks for them.
    static bool DrawnWholeSince(long sinceFrame);
    // Asks for this frame to be drawn and to count for DrawnWholeSince: in a window it is
    // drawn as usual, pictures still being decoded left out; a fixed-step run waits for them
    // in it (see EngineOptions::picturesInRealTime).
    static void RequestWholeFrame();
    // Draws the current frame now if it has not been drawn yet, and gives its pixels.
    static TexturePtr CaptureFrame();
    // Draws the current scene again into a picture off the screen, at least `minWidth` pixels
    // wide (the view's width when that is more) and of the view's shape, and gives its pixels:
    // the same scene at the same moment whatever the window's size. Where the renderer cannot
    // draw off the screen it logs that and gives CaptureFrame()'s picture instead.
    static TexturePtr CapturePicture(int minWidth);
    static bool SaveScreenshot(const std::string& path);

    static Backend* backend();
    static Renderer& renderer();
    static const EngineOptions& options();
    // Input from a test or a tool, called in the input step each frame after the back-end's
    // own events (empty: none).
    static void SetInputSource(std::function<void()> source);
    // The script played against this run (nullptr: none): its commands run in the input
    // step after the input source, its button clicks in the pointer-event step.
    static void SetScript(ScriptRunner* script);
    // Exit code set by whoever stops the run (a failed script assertion, say).
    static void RequestStop(int exitCode);
    static bool stopRequested();
    static int exitCode();
};

}  // namespace platform
