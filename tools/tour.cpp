// tour: plays the typical road through the game with the headless script runner and writes
// a screenshot of each scene (and of the pop-ups a player meets on the way), for the
// README's tour. Run it from the repository's root after a change to the game's looks:
//
//   tour [--out DIR] [--size WxH]
//
// --out DIR     where the pictures go (default: docs/tour, relative to the current folder)
// --size WxH    the headless view (default 540x960, half the reference size: small files)
//
// The road is the one a player takes, through taps and drags on the screen and the back key
// only: the splash, the privacy notice, the main menu, a hand chosen, nail 2 painted with a
// sticker and a decal, back on the hand a ring, a bracelet and a tattoo, nail 2 copied onto
// nail 4, the showcase with sparkles and a picture saved, home. The game's random numbers
// are seeded and its data and gallery folders are fresh temporary ones, so the same game
// gives the same pictures. Exit status 0 when every picture was written, 1 when the road
// failed (the script's error names the line), 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "design/GlobalVariables.h"
#include "design/RequestCard.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneList.h"

namespace {

namespace fs = std::filesystem;

// The road; "shot NAME" lines become screenshots into the output folder. Coordinates are
// reference pixels (1080 x 1920) from the top-left, as in every script.
constexpr const char* kRoad = R"(wait 0.6
scene Splash
shot 1-splash
wait-log "MenuMusic Played" 20
scene MainScene
wait 1
shot 2-privacy-notice
click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept
wait 1.5
shot 3-main-menu
click Canvas/ButtonPlay
wait 1.2
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonNext
wait 1.2
shot 4-choose-a-hand
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose
wait 2.5
wait-scene GameplayHand
shot 5-hand
click Canvas/Hand/Nails/Nail2
wait 2.5
wait-scene GameplayFinger
drag 360 700 540 690 720 700 over 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/ColorsPanel/colorsHolder/Color9
drag 360 800 540 810 720 800 over 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/ColorsPanel/colorsHolder/Color6
drag 360 957 540 950 720 957 over 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_stickers
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item5
wait 1.4
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_decals
wait 0.8
shot 6-catalogue
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
wait 1.4
drag 540 830 510 900 470 950 over 0.5
wait 0.3
shot 7-nail-editor
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand
wait 2.5
wait-scene GameplayHand
# Taps on the background now and then, as a player's fingers keep the idle hint away.
tap 900 1400
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonRings
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item1
wait 1.4
click Canvas/Jewellery/Rings/Ring1
click Canvas/Jewellery/Rings/Ring3
click Canvas/RingsSelection/ButtonRingsDone
wait 0.5
tap 900 1400
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonBracelets
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
wait 1.4
tap 900 1400
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonTattoos
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item2
wait 1.4
click Canvas/Hand/HandImage
wait 0.5
shot 8-dressed-hand
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonCopy
wait 0.3
click Canvas/CopyNails/CopyNail2
click Canvas/CopyNails/CopyNail4
wait 0.5
shot 9-copy-mode
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonCopy
wait 0.3
click Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext
wait 2.5
wait-scene FinalScene
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonBackground
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonSparkles
wait 0.4
shot 10-showcase
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonCamera
wait 1.2
shot 11-save-picture
click Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonYes
wait 1.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome
wait 2.5
wait-scene MainScene
click Canvas/ButtonRequests
wait 1.2
click Canvas/PopUps/PopUpRequests/AnimationHolder/Body/ButtonOther0
wait 0.3
shot 12-request
click Canvas/PopUps/PopUpRequests/AnimationHolder/Body/ButtonTake
wait 1.2
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose
wait 2.5
wait-scene GameplayHand
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonTattoos
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
wait 1.4
click Canvas/Hand/HandImage
wait 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext
wait 2.5
wait-scene FinalScene
wait 0.4
shot 13-request-rated
)";

// The road with its "shot NAME" lines turned into screenshots of OUT/NAME.png.
std::string Script(const fs::path& out, std::vector<fs::path>& pictures) {
    std::string script;
    std::size_t at = 0;
    const std::string road = kRoad;
    while (at < road.size()) {
        std::size_t end = road.find('\n', at);
        if (end == std::string::npos) end = road.size();
        std::string line = road.substr(at, end - at);
        at = end + 1;
        if (line.rfind("shot ", 0) == 0) {
            pictures.push_back(out / (line.substr(5) + ".png"));
            line = "screenshot " + pictures.back().string();
        }
        script += line + "\n";
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outText = "docs/tour";
    int width = 540, height = 960;
    platform::OptionParser parser("tour", "Plays the road through the headless game and writes the tour's pictures.");
    CLI::App& app = parser.app();
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    app.add_option("--out", outText, "the folder for the pictures")->type_name("DIR")->capture_default_str();
    app.add_option("--size", size, "the pictures' size")
        ->type_name("WxH")
        ->capture_default_str()
        ->check(platform::OptionParser::Size(platform::CommandLine::kLargestSide));
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return *code;
    std::tie(width, height) = platform::OptionParser::ReadSize(size);
    const fs::path out = outText;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "tour: --out: cannot make %s: %s\n", out.string().c_str(), ec.message().c_str());
        return platform::OptionParser::kMistake;
    }

    // A first launch on a fresh device, in folders of the tour's own.
    const fs::path scratch = fs::temp_directory_path() / ("lacquerly-tour-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "gallery");
    platform::Application::SetDataDirOverride(scratch.string());
    platform::Gallery::SetFolderOverride((scratch / "gallery").string());
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Log::SetEcho(false);

    int code = 1;
    std::vector<fs::path> pictures;
    if (platform::Engine::Init({.headless = true, .width = width, .height = height})) {
        platform::Random::InitState(1);
        lacquerly::RequestCard::todayOverride = lacquerly::CalendarDay{2026, 12, 24};  // the same card every time
        scenes::RegisterAll();
        platform::ScriptRunner script;
        std::string error;
        if (!script.LoadText(Script(out, pictures), "tour", &error)) {
            std::fprintf(stderr, "tour: %s\n", error.c_str());
        } else {
            script.Attach();
            platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
            code = platform::Engine::Run();
            if (code == 0) code = script.Finish();
            if (code != 0) std::fprintf(stderr, "tour: the road failed: %s\n", script.failure().c_str());
        }
        platform::Engine::Shutdown();
    }
    fs::remove_all(scratch, ec);
    if (code != 0) return 1;
    for (const fs::path& p : pictures) std::printf("%s\n", p.string().c_str());
    return 0;
}
