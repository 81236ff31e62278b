// Lacquerly: starts the engine in a window (or headless), loads the first scene and runs.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "nail_editor/PaintUndoManager.h"
#include "platform/AppIdentity.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneList.h"
#include "showcase/DialogSavePictureManager.h"

int main(int argc, char** argv) {
    platform::CommandLine args;
    std::string error;
    if (!platform::CommandLine::Parse(argc, argv, args, &error)) {
        std::fprintf(stderr, "lacquerly: %s\nRun lacquerly --help to see every option.\n", error.c_str());
        return platform::OptionParser::kMistake;
    }
    if (args.help) {
        std::fputs(platform::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (args.version) {
        std::printf("%s\n", platform::CommandLine::VersionLine().c_str());
        return 0;
    }
    if (!args.dataDir.empty()) platform::Application::SetDataDirOverride(args.dataDir);
    if (args.headless) {
        // The headless runner has no window and no sound card.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "lacquerly: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }

    // The desktop pairs the window with the menu entry of this id; the window shows its icon.
    platform::AppIdentity::Set("com.lacquerly.game", "ui/icon/icon.svg");
    platform::EngineOptions options;
    options.headless = args.headless;
    options.width = args.width;
    options.height = args.height;
    options.maxFrames = args.frames;
    if (!platform::Engine::Init(options)) return 1;
    // Undo snapshots of a run that was killed in the nail scene are of no use to this one.
    lacquerly::PaintUndoManager::EmptyCacheFolder();
    // A write cut off by a kill leaves its temporary file beside its target: in the data
    // folder, or in the game's own folder of the player's gallery. Only such files go.
    platform::FileSystem::RemoveStaleTemporaries(platform::Application::persistentDataPath(), /*recursive=*/true);
    if (const std::string gallery = platform::Gallery::PicturesFolder(); !gallery.empty())
        platform::FileSystem::RemoveStaleTemporaries(gallery + lacquerly::DialogSavePictureManager::kPictureFolder,
                                                     /*recursive=*/false);

    // Unseeded, every run draws differently; a seed makes a scripted run repeat exactly.
    if (args.seed) platform::Random::InitState(*args.seed);
    scenes::RegisterAll();
    platform::ScriptRunner script;
    if (!args.script.empty() && !script.Load(args.script, &error)) {
        std::fprintf(stderr, "lacquerly: %s\n", error.c_str());
        platform::Engine::Shutdown();
        SDL_Quit();
        return platform::OptionParser::kMistake;
    }
    if (!args.script.empty()) script.Attach();

    std::string first = args.scene.empty() ? platform::SceneManager::SceneNameAt(0) : args.scene;
    if (!platform::SceneManager::HasScene(first)) {
        std::fprintf(stderr, "lacquerly: --scene: there is no scene '%s'\nRun lacquerly --help to see every option.\n",
                     first.c_str());
        platform::Engine::Shutdown();
        SDL_Quit();
        return platform::OptionParser::kMistake;
    }
    platform::SceneManager::LoadNow(first);
    int code = platform::Engine::Run();
    if (code == 0 && !args.script.empty()) code = script.Finish();
    platform::Engine::Shutdown();
    SDL_Quit();
    return code;
}
