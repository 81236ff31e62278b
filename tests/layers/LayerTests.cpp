// The layers' include rules: first what each rule takes for a crossing, then the game's own tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layers/LayerRules.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using layers::Crossing;
using layers::Include;

// parent_path() works on the text alone, so LACQUERLY_TEST_DIR has to name a folder two levels
// below the source root without a trailing slash: "/w/tests/layers" gives "/w", but
// "/w/tests/layers/" would stop at "/w/tests".
const fs::path kSourceRoot = fs::path(LACQUERLY_TEST_DIR).parent_path().parent_path();

TEST(LayerRules, TellACrossingFromAnAllowedInclude) {
    const struct {
        const char* file;
        const char* target;
        // True when Crossing must return some rule. Which rule it names isn't compared, so
        // rewording a rule leaves the table valid.
        bool crosses;
    } cases[] = {
        // The engine knows nothing of the game.
        {"src/platform/Engine.cpp", "design/GlobalVariables.h", true},
        {"src/platform/sdk/Sdk.cpp", "shell/MenuManager.h", true},
        {"src/platform/Engine.h", "services/AdCaller.h", true},
        {"src/platform/Engine.cpp", "nail_editor/paint/PaintUtils.h", true},
        {"src/platform/Engine.cpp", "scenes/SceneList.h", true},
        {"src/platform/Engine.cpp", "platform/Scene.h", false},
        {"src/platform/Texture2D.cpp", "SDL_image.h", false},
        // Game code and scene files reach SDL through the engine only.
        {"src/nail_editor/paint/Tintwork.cpp", "SDL.h", true},
        {"src/shell/SoundManager.cpp", "SDL2/SDL_mixer.h", true},
        {"src/services/AdCaller.cpp", "SDL_timer.h", true},
        {"src/hand_editor/Tattoo.cpp", "SDL.h", true},
        {"src/showcase/Share.cpp", "SDL.h", true},
        {"src/design/DesignStore.cpp", "SDL_rwops.h", true},
        {"src/scenes/MainSceneFile.cpp", "SDL.h", true},
        {"src/design/DesignStore.cpp", "platform/FileSystem.h", false},
        {"src/design/DesignStore.cpp", "glm/vec2.hpp", false},
        {"src/main.cpp", "SDL.h", false},
        {"tests/platform_leaves/AudioTests.cpp", "SDL_mixer.h", false},
        // Nothing depends on the scene files but the harnesses named with their reason.
        {"src/scenes/MainSceneFile.cpp", "scenes/ShellLayout.h", false},
        {"src/hand_editor/HandSceneManager.cpp", "scenes/HandLayout.h", true},
        {"src/shell/MenuManager.cpp", "scenes/ShellLayout.h", true},
        {"src/main.cpp", "scenes/SceneList.h", false},
        {"src/main.cpp", "scenes/NailLayout.h", true},
        {"tests/shell/SoundTests.cpp", "scenes/ShellLayout.h", false},
        {"tests/e2e/ButtonWatch.h", "scenes/GameplayFingerScene.h", false},
        {"tests/shell/SoundTests.cpp", "scenes/NotNamedYet.h", true},
        {"tools/tour.cpp", "scenes/SceneList.h", false},
        {"tools/tour.cpp", "scenes/ShellLayout.h", true},
        {"bench/nail_editor_bench.cpp", "scenes/NailLayout.h", false},
        {"bench/scene_bench.cpp", "scenes/MainSceneFile.h", true},
        {"android/jni-tests/GameCallsTests.cpp", "scenes/SceneList.h", true},
    };
    for (const auto& c : cases) {
        const std::string rule = Crossing({c.file, 1, c.target});
        // EXPECT lets the remaining rows run after a mismatch. The rule is printed when there is
        // one, which shows what caught an include that should have been allowed.
        EXPECT_EQ(!rule.empty(), c.crosses) << c.file << " including " << c.target << (rule.empty() ? "" : ": ") << rule;
    }
}

TEST(LayerRules, ReadEveryIncludeWithItsLine) {
    const std::string text =
        "#pragma once\n"
        "#include <SDL.h>\n"
        "  #  include \"design/GlobalVariables.h\"\n"
        "// #include \"scenes/SceneList.h\"\n"
        "const char* s = \"#include <not/this.h>\";\n"
        "#include<glm/vec2.hpp>\n";
    const std::vector<Include> includes = layers::IncludesIn("src/x.cpp", text);
    // Has to be fatal: the loop below indexes expected by the size of includes, and a fourth
    // result would read past its end.
    ASSERT_EQ(includes.size(), 3u);
    const struct {
        int line;
        const char* target;
    } expected[] = {{2, "SDL.h"}, {3, "design/GlobalVariables.h"}, {6, "glm/vec2.hpp"}};
    for (std::size_t i = 0; i < includes.size(); ++i) {
        EXPECT_EQ(includes[i].file, "src/x.cpp");
        EXPECT_EQ(includes[i].line, expected[i].line) << expected[i].target;
        EXPECT_EQ(includes[i].target, expected[i].target);
    }
}

TEST(LayerRules, NameEachCrossingOfATreeByFileAndLine) {
    testsupport::TempFolder root("layers");
    const struct {
        const char* file;
        const char* text;
    } files[] = {
        {"src/platform/Engine.cpp", "#include \"platform/Engine.h\"\n#include \"shell/Menu.h\"\n"},
        {"src/shell/Menu.cpp", "#include <SDL.h>\n"},
        {"tests/shell/MenuTests.cpp", "#include \"scenes/ShellLayout.h\"\n"},
        {"tools/sheet.cpp", "\n\n#include \"scenes/HandLayout.h\"\n"},
        {"src/shell/Menu.txt", "#include <SDL.h>\n"},           // not a source file
        {"build/x.cpp", "#include \"scenes/HandLayout.h\"\n"},  // not a folder of sources
    };
    for (const auto& f : files) {
        // An ofstream doesn't create missing folders. Making src/shell a second time is harmless.
        fs::create_directories((fs::path(root.path()) / f.file).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // CrossingsUnder reads the tree.
        std::ofstream(root / f.file) << f.text;
    }
    const std::vector<std::string> crossings = layers::CrossingsUnder(root.path());
    // Three of the six files cross. The test file's include of ShellLayout.h is a named use, and
    // the last two are not to be read at all.
    ASSERT_EQ(crossings.size(), 3u) << ::testing::PrintToString(crossings);
    // rfind(..., 0) == 0 means "starts with", which leaves the rule's wording free. The fixed
    // indexes also demand results in path order, and a quoted include is still reported in angle
    // brackets.
    EXPECT_EQ(crossings[0].rfind("src/platform/Engine.cpp:2: #include <shell/Menu.h>: ", 0), 0u) << crossings[0];
    EXPECT_EQ(crossings[1].rfind("src/shell/Menu.cpp:1: #include <SDL.h>: ", 0), 0u) << crossings[1];
    EXPECT_EQ(crossings[2].rfind("tools/sheet.cpp:3: #include <scenes/HandLayout.h>: ", 0), 0u) << crossings[2];
}

TEST(Layers, NoIncludeCrossesALayerTheWrongWay) {
    // Guards against a wrong root: a folder without sources has no crossings, and the test would
    // pass having checked nothing.
    ASSERT_TRUE(fs::is_directory(kSourceRoot / "src" / "platform")) << kSourceRoot;
    for (const std::string& crossing : layers::CrossingsUnder(kSourceRoot)) ADD_FAILURE() << crossing;
}

// A named use of scenes/ that nothing makes any more is a door left open: the list says only
// what is needed.
TEST(Layers, EveryNamedUseOfTheScenesIsStillMade) {
    std::vector<std::string> made;
    // android/ isn't walked, so an include made there doesn't keep a name on the list. The
    // iterator throws if one of these folders is missing.
    for (const char* folder : {"src", "tests", "tools", "bench"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            // generic_string() puts '/' between folders on every platform, which the prefix test
            // below relies on.
            const std::string file = fs::relative(entry.path(), kSourceRoot).generic_string();
            // Scene files may include each other freely, so their includes don't show that an
            // outside use is still needed.
            if (file.rfind("src/scenes/", 0) == 0) continue;
            std::ifstream in(entry.path());
            // The stream iterators keep whitespace and newlines. With parentheses instead of
            // braces this line would declare a function.
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (const Include& include : layers::IncludesIn(file, text)) made.push_back(include.target);
        }
    for (const layers::SceneHeaderUse& use : layers::SceneHeaderUses()) {
        EXPECT_TRUE(fs::is_regular_file(kSourceRoot / "src" / use.header)) << use.header << " is named but gone";
        // The match is on the exact text of the include, and one file anywhere outside src/scenes/
        // is enough; use.where isn't consulted.
        EXPECT_NE(std::find(made.begin(), made.end(), use.header), made.end())
            << use.header << " is named (" << use.why << ") but nothing outside the scene files includes it";
    }
}

}  // namespace
