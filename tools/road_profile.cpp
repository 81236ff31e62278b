// road_profile: plays a script (by default the typical road of the end-to-end tests) through
// the game headless at the reference size, drawing every frame as a phone shows it, and
// reports where memory and frame time go:
//
//   road_profile [--script FILE] [--seed N] [--frames-over MS] [--frame-log FILE]
//
// --script FILE     the script to play (default: tests/e2e/scripts/typical_road.txt, relative
//                   to the current folder, which should be the repository's root)
// --seed N          the game's random numbers (default 11, as the road test)
// --frames-over MS  also list every frame longer than MS milliseconds (default 50)
// --frame-log FILE  also write one line a frame to FILE (its time, whether it is in a transition,
//                   how many prepared copies it made, the resident memory and the pictures' share
//                   of it after it, and the most resident memory while it ran)
// --copies N        also list the N largest copies for drawing held after each visit's peak
//                   frame (picture, size, own or prepared copy)
//
// It prints the start to the first drawn frame, the peak resident memory of each scene visit
// (from the frame that built it until the frame that replaced it: that frame, which builds
// the next scene, counts for the old one) with what pictures held after the frame of that
// peak, the longest frames with where they happened, the
// steady frame time of each scene (the median of its frames outside transitions), every
// frame of a transition against it, each scene switch from its tap to the next scene's first
// frame, the frame in which the player confirmed the picture save (against the frames before
// it, which show the same open dialog), the PNG encoding of a
// capture of the last frame, and whether each smooth-frame goal is met. The script's
// screenshots keep their frame but are not taken: encoding and writing them is the harness's
// work, which no player's frame does. Exit status 0 when the script passed.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "design/GlobalVariables.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Gallery.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"
#include "platform/Random.h"
#include "platform/RenderContext.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneList.h"
#include "showcase/DialogSavePictureManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusMiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return 0.0;
}

// Starts a new peak: the kernel's high-water mark goes back to the memory in use now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Frame {
    long index = 0;
    std::string scene;
    double ms = 0;
    bool transition = false;  // the transition cover is moving
    bool firstOfVisit = false;
    bool buildsNext = false;  // the next scene is built at its end
    bool saveConfirmed = false;
    std::uint64_t preparedFills = 0;  // prepared copies made (or made again) in the frame
    bool newPictures = false;         // more pictures on the GPU after it: some drawn for the first time (decoded)
    double rssMiB = 0;                // resident memory after it
    double peakMiB = 0;               // the most resident memory while it ran
    double picturesMiB = 0;           // what the copies for drawing and the pictures' pixels held after it
};

struct Visit {
    std::string scene;
    bool first = false;  // the first visit of this scene in the run
    long firstFrame = 0;
    double peakMiB = 0;
    long peakFrame = 0;
    // After the frame that reached the visit's peak: what pictures held, in MiB.
    double copiesMiB = 0, preparedMiB = 0, pixelsMiB = 0, heapMiB = 0;
    std::vector<platform::TextureCache::Held> held;  // the copies held then, largest first
};

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Heap bytes in use now (glibc), 0 elsewhere.
double HeapMiB() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return MiB(info.uordblks + info.hblkhd);
#else
    return 0.0;
#endif
}

// Keeps the pictures' share of memory after a frame that reached the visit's peak so far.
void SamplePictures(Visit& visit, long frame, double framePeakMiB) {
    if (framePeakMiB < visit.peakMiB) return;
    visit.peakMiB = framePeakMiB;
    visit.peakFrame = frame;
    const platform::TextureCache::Usage u = platform::Engine::renderer().cache().usage();
    const double copies = MiB(u.copyBytes), prepared = MiB(u.preparedBytes), pixels = MiB(u.textureBytes);
    visit.copiesMiB = copies;
    visit.preparedMiB = prepared;
    visit.pixelsMiB = pixels;
    visit.heapMiB = HeapMiB();
    visit.held = platform::Engine::renderer().cache().held();
}

bool InTransition() {
    platform::GameObject* cover = platform::GameObject::Find("Canvas/TransitionScreen");
    platform::Animator* animator = cover ? cover->GetComponent<platform::Animator>() : nullptr;
    if (!animator) return false;
    // The cover stays in its last state once the clip has played.
    const std::string& state = animator->currentStateName();
    return (state == "TransitionArriving" || state == "TransitionDeparting") && animator->normalizedTime() < 1.0f;
}

bool SaveConfirmed() {
    platform::GameObject* object = platform::GameObject::Find(lacquerly::DialogSavePictureManager::kObjectName);
    auto* dialog = object ? object->GetComponent<lacquerly::DialogSavePictureManager>() : nullptr;
    return dialog && dialog->dialogResult;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One half of a scene change: the frames of one scene in which the cover moves (or stays,
// opaque, while the next scene's pictures come).
struct Fade {
    std::string scene;
    bool arriving = false;  // over the old scene (else leaving the new one)
    std::size_t first = 0, last = 0;
    double median = 0, slowestMs = 0;
    long slowestFrame = 0;
    double nextTo = 0;                // the median of the scene's frames just outside the fade
    std::vector<std::size_t> judged;  // its frames but those that build or first show a scene
};
constexpr int kNextToFade = 20;

std::vector<Fade> Fades(const std::vector<Frame>& frames) {
    std::vector<Fade> fades;
    for (std::size_t i = 0; i < frames.size();) {
        if (!frames[i].transition) {
            ++i;
            continue;
        }
        Fade fade;
        fade.scene = frames[i].scene;
        fade.first = i;
        while (i < frames.size() && frames[i].transition && frames[i].scene == fade.scene) ++i;
        fade.last = i - 1;
        fade.arriving = frames[fade.last].buildsNext;
        std::vector<double> times, outside;
        for (std::size_t k = fade.first; k <= fade.last; ++k) {
            if (frames[k].firstOfVisit || frames[k].buildsNext) continue;
            fade.judged.push_back(k);
            times.push_back(frames[k].ms);
            if (frames[k].ms > fade.slowestMs) {
                fade.slowestMs = frames[k].ms;
                fade.slowestFrame = frames[k].index;
            }
        }
        fade.median = Median(times);
        if (fade.arriving) {
            for (std::size_t k = fade.first; k > 0 && outside.size() < kNextToFade; --k) {
                const Frame& f = frames[k - 1];
                if (f.scene != fade.scene || f.firstOfVisit) break;
                if (!f.transition) outside.push_back(f.ms);
            }
        } else {
            for (std::size_t k = fade.last + 1; k < frames.size() && outside.size() < kNextToFade; ++k) {
                const Frame& f = frames[k];
                if (f.scene != fade.scene || f.buildsNext) break;
                if (!f.transition) outside.push_back(f.ms);
            }
        }
        fade.nextTo = Median(outside);
        if (!fade.judged.empty()) fades.push_back(std::move(fade));
    }
    return fades;
}

void Report(const std::vector<Frame>& frames, const std::vector<Visit>& visits, double startMs, double overMs,
            double pngMs, std::size_t heldShown) {
    std::printf("start to the first drawn frame: %.1f ms\n\n", startMs);

    std::printf(
        "peak resident memory per scene visit (MiB), and after the frame of that peak what pictures held:\n"
        "their copies for drawing, prepared (scaled or tinted) copies, main-memory pixels, and the heap\n"
        "in use:\n");
    double peak = 0;
    for (const Visit& v : visits) {
        std::printf(
            "  %-16s from frame %5ld%s  %7.1f at frame %5ld   copies %5.1f  prepared %5.1f  pixels %5.1f  heap %6.1f\n",
            v.scene.c_str(), v.firstFrame, v.first ? " (first visit)" : "              ", v.peakMiB, v.peakFrame,
            v.copiesMiB, v.preparedMiB, v.pixelsMiB, v.heapMiB);
        peak = std::max(peak, v.peakMiB);
    }
    std::printf("  peak over the road: %.1f MiB\n\n", peak);
    if (heldShown > 0) {
        std::printf("the largest copies after each visit's peak frame:\n");
        for (const Visit& v : visits) {
            std::printf("  %s from frame %ld, after frame %ld:\n", v.scene.c_str(), v.firstFrame, v.peakFrame);
            for (std::size_t i = 0; i < std::min(heldShown, v.held.size()); ++i) {
                const platform::TextureCache::Held& h = v.held[i];
                std::printf("    %6.2f MiB  %4d x %4d  %-8s %s\n", MiB(h.bytes), h.width, h.height,
                            h.prepared ? "prepared" : "own", h.name.empty() ? "(plain colour)" : h.name.c_str());
            }
        }
        std::printf("\n");
    }

    // Steady frames: each scene's frames outside transitions and first frames.
    std::map<std::string, std::vector<double>> steadyFrames;
    for (const Frame& f : frames)
        if (!f.transition && !f.firstOfVisit && !f.buildsNext) steadyFrames[f.scene].push_back(f.ms);
    std::map<std::string, double> steady;
    std::printf("steady frame (median outside transitions) per scene:\n");
    for (auto& [scene, times] : steadyFrames) {
        steady[scene] = Median(times);
        std::printf("  %-16s %6.2f ms over %zu frames\n", scene.c_str(), steady[scene], times.size());
    }

    std::vector<Frame> longest = frames;
    std::sort(longest.begin(), longest.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    std::printf("\nlongest frames:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(8, longest.size()); ++i) {
        const Frame& f = longest[i];
        std::printf("  frame %5ld  %-16s %7.2f ms%s%s%s\n", f.index, f.scene.c_str(), f.ms,
                    f.firstOfVisit ? "  first frame of a visit"
                    : f.buildsNext ? "  builds the next scene"
                                   : "",
                    f.transition ? "  in a transition" : "", f.saveConfirmed ? "  save confirmed" : "");
    }
    int over = 0;
    for (const Frame& f : frames) over += f.ms > overMs;
    std::printf("frames longer than %.0f ms: %d of %zu\n", overMs, over, frames.size());
    for (const Frame& f : frames)
        if (f.ms > overMs)
            std::printf("  frame %5ld  %-16s %7.2f ms%s%s%s\n", f.index, f.scene.c_str(), f.ms,
                        f.firstOfVisit ? "  first frame of a visit"
                        : f.buildsNext ? "  builds the next scene"
                                       : "",
                        f.transition ? "  in a transition" : "", f.saveConfirmed ? "  save confirmed" : "");

    // Transitions against the steady frame of their scene; the frames that load a scene are
    // judged by the longest-frame figure above.
    double worstRatio = 0, worstMs = 0;
    std::string worstScene;
    std::vector<double> transitionTimes;
    for (const Frame& f : frames) {
        if (!f.transition || f.firstOfVisit || f.buildsNext) continue;
        transitionTimes.push_back(f.ms);
        const double base = steady[f.scene];
        if (base > 0 && f.ms / base > worstRatio) {
            worstRatio = f.ms / base;
            worstMs = f.ms;
            worstScene = f.scene;
        }
    }
    std::printf(
        "\ntransition frames (the frames that build a scene and first frames aside): %zu, median %.2f ms, "
        "the slowest against its scene's steady frame %.2f ms = %.2f x (%s)\n",
        transitionTimes.size(), Median(transitionTimes), worstMs, worstRatio, worstScene.c_str());

    // Each half of a scene change against the same scene's frames just outside it: those
    // show the scene as the fade does (a pop-up still open, the arrival's animations), where
    // the scene's median mixes states the fade never shows (the showcase's save dialog, whose
    // frames can move that median by half from one run to the next).
    std::printf(
        "\neach fade against the frames next to it (the %d frames of its scene before the cover arrives, or\n"
        "after it has left; a fade's frames that build or first show a scene aside):\n",
        kNextToFade);
    for (const Fade& fade : Fades(frames)) {
        std::printf(
            "  %-16s %-9s frames %5ld-%-5ld median %6.2f ms  slowest %6.2f ms (frame %5ld)  next to it %6.2f ms  = %.2f x\n",
            fade.scene.c_str(), fade.arriving ? "arriving" : "leaving", frames[fade.first].index,
            frames[fade.last].index, fade.median, fade.slowestMs, fade.slowestFrame, fade.nextTo,
            fade.nextTo > 0 ? fade.slowestMs / fade.nextTo : 0.0);
    }

    // Scene switches: from the frame the cover starts to arrive to the next scene's first frame.
    std::printf("\nscene switches (tap to the next scene's first frame):\n");
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (!frames[i].firstOfVisit) continue;
        std::size_t start = i;
        while (start > 0 && frames[start - 1].transition && frames[start - 1].scene == frames[i - 1].scene) --start;
        if (start == i) continue;  // a scene that came without a transition (start-up, splash)
        double ms = 0;
        for (std::size_t k = start; k <= i; ++k) ms += frames[k].ms;
        std::printf("  %-16s -> %-16s %4zu frames  %7.1f ms\n", frames[i - 1].scene.c_str(), frames[i].scene.c_str(),
                    i - start + 1, ms);
    }

    // The confirm frame shows what the frames before it show (the save dialog open over the
    // showcase), so those frames are what confirming must not slow down; the scene's steady
    // frame, mostly without the dialog, is printed beside them.
    auto beforeConfirm = [&frames](std::size_t i) {
        std::vector<double> times;
        for (std::size_t k = i; k > 0 && times.size() < 8; --k)
            if (frames[k - 1].scene == frames[i].scene && !frames[k - 1].transition) times.push_back(frames[k - 1].ms);
        return times.empty() ? 0.0 : Median(times);
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].saveConfirmed) {
            std::printf(
                "\nthe frame in which the save was confirmed: %.2f ms (the 8 frames before it: %.2f ms; steady frame of "
                "%s: %.2f ms)\n",
                frames[i].ms, beforeConfirm(i), frames[i].scene.c_str(), steady[frames[i].scene]);
        }

    // The smooth-frame goals, each met or not.
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    std::printf("\ngoals:\n");
    int slowTransitions = 0, slowBuilding = 0;
    for (const Frame& f : frames)
        if (f.transition && steady[f.scene] > 0 && f.ms > 1.5 * steady[f.scene]) {
            ++slowTransitions;
            slowBuilding += f.firstOfVisit || f.buildsNext;
        }
    std::printf(
        "  every transition frame within 1.5 x its scene's steady frame: %d over, %d of them building\n"
        "  or first showing a scene; the slowest of the others %.2f x: %s\n",
        slowTransitions, slowBuilding, worstRatio, verdict(slowTransitions == 0));
    int slowNextTo = 0;
    double worstNextTo = 0;
    for (const Fade& fade : Fades(frames))
        for (std::size_t k : fade.judged)
            if (fade.nextTo > 0) {
                slowNextTo += frames[k].ms > 1.5 * fade.nextTo;
                worstNextTo = std::max(worstNextTo, frames[k].ms / fade.nextTo);
            }
    std::printf(
        "  every transition frame (but those building or first showing a scene) within 1.5 x the frames\n"
        "  next to its fade: %d over, the slowest %.2f x: %s\n",
        slowNextTo, worstNextTo, verdict(slowNextTo == 0));
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].saveConfirmed) {
            const double base = beforeConfirm(i);
            std::printf("  the save's confirm frame within the frames before it + 2 ms: %.2f ms against %.2f ms: %s\n",
                        frames[i].ms, base + 2.0, verdict(frames[i].ms <= base + 2.0));
        }
    std::printf("  PNG encoding of the last frame (a %s capture), the best of 5: %.1f ms against 20 ms: %s\n",
                "1080 x 1920", pngMs, verdict(pngMs <= 20.0));
    int slowOther = 0;
    for (const Frame& f : frames) slowOther += f.ms > 50.0 && !f.firstOfVisit && !f.newPictures;
    std::printf(
        "  no frame over 50 ms but a scene's first frame or one after which more pictures are on the GPU\n"
        "  (drawn for the first time, decoded in it): %d others: %s\n",
        slowOther, verdict(slowOther == 0));
    for (const Frame& f : frames)
        if (f.ms > 50.0 && !f.firstOfVisit && !f.newPictures)
            std::printf("    frame %5ld  %-16s %7.2f ms%s  %llu prepared copies made\n", f.index, f.scene.c_str(), f.ms,
                        f.transition ? "  in a transition" : "", static_cast<unsigned long long>(f.preparedFills));
}

// PNG encoding of a capture of the screen as it is now, the best of five runs, in ms.
double TimePngEncoding() {
    const platform::TexturePtr capture = platform::Engine::CaptureFrame();
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        const auto begin = Clock::now();
        const std::vector<std::uint8_t> png = capture->EncodeToPNG();
        const double ms = Ms(Clock::now() - begin);
        if (run == 0 || ms < best) best = ms;
        if (png.empty()) return -1;
    }
    return best;
}

// One line a frame, for a closer look at a stretch of the road.
void WriteFrameLog(const fs::path& path, const std::vector<Frame>& frames) {
    std::ofstream out(path);
    out << "frame scene ms transition first builds_next save_confirmed prepared_fills new_pictures rss_mib peak_mib pictures_mib\n";
    for (const Frame& f : frames)
        out << f.index << ' ' << f.scene << ' ' << f.ms << ' ' << f.transition << ' ' << f.firstOfVisit << ' '
            << f.buildsNext << ' ' << f.saveConfirmed << ' ' << f.preparedFills << ' ' << f.newPictures << ' '
            << f.rssMiB << ' ' << f.peakMiB << ' ' << f.picturesMiB << '\n';
    if (!out) std::fprintf(stderr, "road_profile: cannot write the frame log %s\n", path.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    std::string scriptText = "tests/e2e/scripts/typical_road.txt";
    std::uint32_t seed = 11;
    double overMs = 50;
    platform::OptionParser parser("road_profile",
                                  "Plays a script through the headless game and reports time and memory per scene.");
    CLI::App& app = parser.app();
    std::string seedText = std::to_string(seed);
    app.add_option("--script", scriptText, "the script to play, from this folder")
        ->type_name("FILE")
        ->capture_default_str()
        ->check(CLI::ExistingFile);
    app.add_option("--seed", seedText, "the game's random seed")
        ->type_name("N")
        ->capture_default_str()
        ->check(platform::OptionParser::Count(0xFFFFFFFFULL, "a number"));
    app.add_option("--frames-over", overMs, "list the frames that took longer than MS")
        ->type_name("MS")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    std::string frameLogText;
    app.add_option("--frame-log", frameLogText, "also write one line a frame to FILE")->type_name("FILE")->default_str("none");
    std::size_t heldShown = 0;
    app.add_option("--copies", heldShown, "list the N largest copies held after each visit's peak frame")
        ->type_name("N")
        ->capture_default_str();
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return *code;
    const fs::path frameLog = frameLogText.empty() ? fs::path() : fs::absolute(frameLogText);
    seed = static_cast<std::uint32_t>(platform::OptionParser::ReadCount(seedText));
    const fs::path scriptPath = fs::absolute(scriptText);

    // A first launch on a fresh device, in folders of the run's own; screenshots land there too.
    const fs::path scratch = fs::temp_directory_path() / ("lacquerly-road-profile-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "gallery");
    fs::create_directories(scratch / "data");
    platform::Application::SetDataDirOverride((scratch / "data").string());
    platform::Gallery::SetFolderOverride((scratch / "gallery").string());
    fs::current_path(scratch);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Log::SetEcho(false);

    int code = 1;
    // Pictures arrive in their own time, as on a phone: a scene's cover stays until they are
    // there instead of its first frame waiting for them, as a fixed-step run otherwise would.
    if (platform::Engine::Init({.headless = true, .picturesInRealTime = true})) {
        platform::Random::InitState(seed);
        scenes::RegisterAll();
        platform::ScriptRunner script;
        std::string error;
        if (!script.Load(scriptPath.string(), &error)) {
            std::fprintf(stderr, "road_profile: %s\n", error.c_str());
        } else {
            // The script's screenshots are the harness's, not the game's: they keep their
            // frame but are neither encoded nor written.
            script.SkipScreenshots(true);
            script.Attach();
            platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
            std::vector<Frame> frames;
            std::vector<Visit> visits;
            std::map<std::string, int> seen;
            double startMs = 0;
            std::string scene;
            bool confirmed = false;
            while (!platform::Engine::stopRequested() && !platform::Application::quitRequested()) {
                Frame f;
                f.index = static_cast<long>(frames.size());
                f.scene = platform::SceneManager::GetActiveScene().name;
                if (f.scene != scene) {
                    f.firstOfVisit = true;
                    if (!frames.empty()) frames.back().buildsNext = true;
                    Visit visit;
                    visit.scene = f.scene;
                    visit.first = seen[f.scene]++ == 0;
                    visit.firstFrame = f.index;
                    visits.push_back(std::move(visit));
                    scene = f.scene;
                }
                f.transition = InTransition();
                platform::Engine::RequestRender();
                const std::uint64_t fillsBefore = platform::Engine::renderer().cache().preparedFills();
                const std::size_t copiesBefore = platform::Engine::renderer().cache().usage().copies;
                ResetPeak();
                const auto begin = Clock::now();
                platform::Engine::RunFrame();
                const auto end = Clock::now();
                f.peakMiB = StatusMiB("VmHWM");
                f.ms = Ms(end - begin);
                f.preparedFills = platform::Engine::renderer().cache().preparedFills() - fillsBefore;
                f.newPictures = platform::Engine::renderer().cache().usage().copies > copiesBefore;
                f.transition = f.transition || InTransition();
                if (!frameLog.empty()) {
                    const platform::TextureCache::Usage u = platform::Engine::renderer().cache().usage();
                    f.rssMiB = StatusMiB("VmRSS");
                    f.picturesMiB = MiB(u.copyBytes + u.preparedBytes + u.textureBytes);
                }
                const bool nowConfirmed = SaveConfirmed();
                f.saveConfirmed = nowConfirmed && !confirmed;
                confirmed = nowConfirmed;
                if (frames.empty()) startMs = Ms(end - launched);
                frames.push_back(f);
                SamplePictures(visits.back(), f.index, f.peakMiB);
            }
            code = platform::Engine::exitCode();
            if (code == 0) code = script.Finish();
            Report(frames, visits, startMs, overMs, TimePngEncoding(), heldShown);
            if (!frameLog.empty()) WriteFrameLog(frameLog, frames);
            if (code != 0) std::fprintf(stderr, "road_profile: the script failed: %s\n", script.failure().c_str());
        }
        platform::Engine::Shutdown();
    }
    lacquerly::GlobalVariables::ResetToLaunchState();
    std::error_code ec;
    fs::current_path(scratch.parent_path(), ec);
    fs::remove_all(scratch, ec);
    return code;
}
