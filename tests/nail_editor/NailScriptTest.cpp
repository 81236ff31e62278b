// The script scripts/paint_and_decorate.txt played against the real nail scene, as
// `lacquerly --headless --scene GameplayFinger --script` plays it, then its screenshots read
// back: the strokes, the sticker and the dragged decal, gone after the undos, back after the
// redos.
#include <gtest/gtest.h>

#include <filesystem>

#include "nail_editor/NailSceneFixture.h"
#include "platform/FileSystem.h"
#include "platform/ScriptRunner.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {
namespace {

// Screenshots are read with y down from the top-left, as the script's coordinates are.
platform::Color32 ShotPixel(const platform::Texture2D& shot, int x, int yFromTop) {
    return shot.GetPixel(x, shot.height() - 1 - yFromTop);
}
bool Near(platform::Color32 c, int r, int g, int b, int tolerance = 40) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}
std::string Show(platform::Color32 c) {
    return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class NailScript : public NailScene {
protected:
    // A script that never ends must not hang the suite.
    platform::EngineOptions Options() const override { return {.headless = true, .maxFrames = 3000}; }
    void SetUp() override {
        NailScene::SetUp();
        previous = fs::current_path();
        fs::current_path(data.path());  // the screenshots land here
    }
    void TearDown() override {
        fs::current_path(previous);
        NailScene::TearDown();
    }
    platform::TexturePtr Shot(const std::string& name) {
        auto bytes = platform::FileSystem::ReadFile(data.path() + "/" + name);
        EXPECT_TRUE(bytes) << "the script wrote no " << name;
        return bytes ? platform::Texture2D::DecodePNG(*bytes) : nullptr;
    }
    fs::path previous;
};

TEST_F(NailScript, PaintsStampsPlacesUndoesAndRedoes) {
    const fs::path script = fs::path(LACQUERLY_TEST_DIR) / "scripts" / "paint_and_decorate.txt";
    platform::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load(script.string(), &error)) << error;
    runner.Attach();
    platform::SceneManager::LoadNow("GameplayFinger");
    int code = platform::Engine::Run();
    if (code == 0) code = runner.Finish();
    ASSERT_EQ(code, 0) << runner.failure();

    const auto decorated = Shot("decorated.png"), undone = Shot("undone.png"), redoneAdd = Shot("redone_add.png"),
               redone = Shot("redone.png");
    ASSERT_TRUE(decorated && undone && redoneAdd && redone);
    // Points of the picture (top-left pixels of the 1080 x 1920 view).
    const int cherryX = 520, cherryY = 745;  // the first colour's stroke, left of the decal
    const int skyX = 400, skyY = 957;        // the sky-blue stroke
    const int starX = 540, starY = 868;      // the sticker's middle
    const int decalX = 600, decalY = 700;    // where the decal was dragged

    for (const auto* shot : {&decorated, &undone, &redone}) {
        EXPECT_TRUE(Near(ShotPixel(**shot, cherryX, cherryY), 220, 30, 62)) << Show(ShotPixel(**shot, cherryX, cherryY));
        EXPECT_TRUE(Near(ShotPixel(**shot, skyX, skyY), 96, 178, 240)) << Show(ShotPixel(**shot, skyX, skyY));
    }
    const platform::Color32 star = ShotPixel(*decorated, starX, starY);
    EXPECT_TRUE(Near(star, 255, 205, 60, 60)) << "the star sticker is yellow " << Show(star);
    EXPECT_NE(ShotPixel(*decorated, decalX, decalY), ShotPixel(*undone, decalX, decalY))
        << "the decal shows where it was dragged";
    const platform::Color32 under = ShotPixel(*undone, decalX, decalY + 40);  // on the stroke, below the decal's middle
    EXPECT_TRUE(Near(under, 220, 30, 62, 8)) << "the stroke shows again after the undo " << Show(under);
    EXPECT_FALSE(Near(ShotPixel(*undone, starX, starY), 255, 205, 60, 60)) << "the sticker is undone";
    EXPECT_EQ(ShotPixel(*redone, starX, starY), star) << "and stamped again by the redo";
    EXPECT_EQ(ShotPixel(*redoneAdd, decalX, decalY), ShotPixel(*undone, decalX, decalY))
        << "the decal comes back where it was added, before its drag";
    EXPECT_EQ(ShotPixel(*redone, decalX, decalY), ShotPixel(*decorated, decalX, decalY)) << "the drag is redone";
}

}  // namespace
}  // namespace lacquerly::testing
