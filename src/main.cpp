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
    engine::CommandLine args;
    std::string error;
    if (!engine::CommandLine::Parse(argc, argv, args, &error)) {
        std::fprintf(stderr, "lacquerly: %s\nRun lacquerly --help to see every option.\n", error.c_str());
        return engine::OptionParser::kMistake;
    }
    if (args.help) {
        std::fputs(engine::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (args.version) {
        std::printf("%s\n", engine::CommandLine::VersionLine().c_str());
        return 0;
    }
    if (!args.dataDir.empty()) engine::Application::SetDataDirOverride(args.dataDir);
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
    engine::AppIdentity::Set("com.lacquerly.game", "ui/icon/icon.svg");
    engine::EngineOptions options;
    options.headless = args.headless;
    options.width = args.width;
    options.height = args.height;
    options.maxFrames = args.frames;
    if (!engine::Engine::Init(options)) return 1;
    // Undo snapshots of a run that was killed in the nail scene are of no use to this one.
    lacquerly::PaintUndoManager::EmptyCacheFolder();
    // A write cut off by a kill leaves its temporary file beside its target: in the data
    // folder, or in the game's own folder of the player's gallery. Only such files go.
    engine::FileSystem::RemoveStaleTemporaries(engine::Application::persistentDataPath(), /*recursive=*/true);
    if (const std::string gallery = engine::Gallery::PicturesFolder(); !gallery.empty())
        engine::FileSystem::RemoveStaleTemporaries(gallery + lacquerly::DialogSavePictureManager::kPictureFolder,
                                                   /*recursive=*/false);

    // Unseeded, every run draws differently; a seed makes a scripted run repeat exactly.
    if (args.seed) engine::Random::InitState(*args.seed);
    scenes::RegisterAll();
    engine::ScriptRunner script;
    if (!args.script.empty() && !script.Load(args.script, &error)) {
        std::fprintf(stderr, "lacquerly: %s\n", error.c_str());
        engine::Engine::Shutdown();
        SDL_Quit();
        return engine::OptionParser::kMistake;
    }
    if (!args.script.empty()) script.Attach();

    std::string first = args.scene.empty() ? engine::SceneManager::SceneNameAt(0) : args.scene;
    if (!engine::SceneManager::HasScene(first)) {
        std::fprintf(stderr, "lacquerly: --scene: there is no scene '%s'\nRun lacquerly --help to see every option.\n",
                     first.c_str());
        engine::Engine::Shutdown();
        SDL_Quit();
        return engine::OptionParser::kMistake;
    }
    engine::SceneManager::LoadNow(first);
    int code = engine::Engine::Run();
    if (code == 0 && !args.script.empty()) code = script.Finish();
    engine::Engine::Shutdown();
    SDL_Quit();
    return code;
}
