/*
 * Exercises AssetLoader on small files that each case writes itself: PNG and SVG pictures, JSON
 * documents, and files that are missing, damaged or out of bounds. Pictures always come back
 * usable, with a checker placeholder for bad ones, whereas bad JSON comes back as an empty
 * optional; both leave a warning in the captured log. The later cases follow ownership: the loader
 * hands out shared pointers, keeps recent pictures within a byte budget, and lets the others go
 * with their last holder. The cache, the budget and the asset root are static, so fixtures and
 * guards restore them.
 */
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform_leaves/LeafTestSupport.h"
#include "support/HeadlessEngineTest.h"
#include "support/TempFolder.h"

namespace {

using leaves::PngWithRowsTopFirst;
using leaves::WarnedAbout;
using leaves::WriteBytes;
using leaves::WriteText;
using platform::AssetLoader;
using platform::Color32;
using platform::TextureFormat;

// Pixel checks count y from the bottom, so the first row of a file is found at height - 1 and its
// last row at 0.
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
const Color32 kMagenta{255, 0, 255, 255}, kBlack{0, 0, 0, 255};

// 20 x 10: red top half, blue bottom half, in SVG's top-down coordinates.
const char* kHalfRedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                          R"(<rect x="0" y="0" width="20" height="5" fill="#ff0000"/>)"
                          R"(<rect x="0" y="5" width="20" height="5" fill="#0000ff"/></svg>)";

class AssetLoaderTest : public leaves::LeafTest {
protected:
    // The four samples sit one check apart in both directions: magenta, black, black, magenta.
    // Plain stripes or a single colour would fail at least one of them. The ASSERT leaves only
    // this helper, so the calling test goes on after a null texture.
    void ExpectPlaceholder(const platform::TexturePtr& t) {
        ASSERT_TRUE(t) << "a missing asset must never give nullptr";
        EXPECT_EQ(t->width(), AssetLoader::kPlaceholderSize);
        EXPECT_EQ(t->height(), AssetLoader::kPlaceholderSize);
        EXPECT_EQ(t->GetPixel(0, 0), kMagenta);
        EXPECT_EQ(t->GetPixel(AssetLoader::kPlaceholderCheck, 0), kBlack);
        EXPECT_EQ(t->GetPixel(0, AssetLoader::kPlaceholderCheck), kBlack);
        EXPECT_EQ(t->GetPixel(AssetLoader::kPlaceholderCheck, AssetLoader::kPlaceholderCheck), kMagenta);
    }
};

// Missing and broken pictures alike: a warning naming the path, and the checker placeholder.
TEST_F(AssetLoaderTest, BadPicturesGiveAPlaceholderAndAWarning) {
    WriteText(AssetFile("broken.png"), "this is not a png");
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
    // at 30 leaves a convincing start whose header chunk is incomplete.
    WriteBytes(AssetFile("truncated.png"), [] {
        auto png = PngWithRowsTopFirst(8, {{1, 2, 3}, {4, 5, 6}}, true);
        png.resize(30);
        return png;
    }());
    // Not "<svg" cut short: SDL_image 2.6 leaks the parse of an SVG it then rejects.
    WriteText(AssetFile("broken.svg"), "this is not a picture");
    // A file of zero bytes exists and can be read, so it reaches the picture decoder, unlike the
    // missing one.
    WriteText(AssetFile("empty.png"), "");
    for (const char* path : {"catalogue/missing.png", "broken.png", "truncated.png", "broken.svg", "empty.png"}) {
        SCOPED_TRACE(path);
        // Clearing per path keeps a warning from an earlier round from satisfying the check. The
        // sprite is asked for after the texture and must wrap the same kind of placeholder at full
        // size.
        platform::Log::ClearCapture();
        ExpectPlaceholder(AssetLoader::LoadTexture(path));
        EXPECT_TRUE(WarnedAbout(path)) << "the warning must name the path";
        auto sprite = AssetLoader::LoadSprite(path);
        ASSERT_TRUE(sprite);
        ExpectPlaceholder(sprite->texture);
        EXPECT_EQ(sprite->rect.width, AssetLoader::kPlaceholderSize);
    }
}

TEST_F(AssetLoaderTest, TheSamePathGivesTheSameSprite) {
    WriteBytes(AssetFile("rings/ring3.png"), PngWithRowsTopFirst(4, {{255, 0, 0}, {0, 0, 255}}, true));
    // Same bytes as ring3 under another name: the two sprites must still differ, so the path is
    // what identifies a picture and not its content.
    WriteBytes(AssetFile("rings/ring4.png"), PngWithRowsTopFirst(4, {{255, 0, 0}, {0, 0, 255}}, true));
    auto a = AssetLoader::LoadSprite("rings/ring3.png");
    auto b = AssetLoader::LoadSprite("rings/ring3.png");
    EXPECT_EQ(a, b) << "catalogue pictures are compared by reference";
    EXPECT_EQ(a->texture, AssetLoader::LoadTexture("rings/ring3.png"));
    EXPECT_NE(a, AssetLoader::LoadSprite("rings/ring4.png"));

    // The old sprite is still held by a and b while c is loaded, so c cannot land on the same
    // address and the comparison below proves a fresh load. The file has two rows, which puts its
    // red top row at y = 1.
    AssetLoader::ClearCache();
    auto c = AssetLoader::LoadSprite("rings/ring3.png");
    EXPECT_NE(a, c) << "after ClearCache the picture is loaded anew";
    EXPECT_EQ(c->texture->GetPixel(0, 1), kRed);
}

TEST_F(AssetLoaderTest, AMissingPictureIsWarnedAboutOnce) {
    auto first = AssetLoader::LoadSprite("gone.png");
    // Counted after the first load has logged its warning. An unchanged count after the second
    // load shows that the placeholder was remembered and the file not tried again.
    const auto lines = platform::Log::LineCount();
    EXPECT_EQ(AssetLoader::LoadSprite("gone.png"), first);
    EXPECT_EQ(platform::Log::LineCount(), lines);
}

TEST_F(AssetLoaderTest, SpritesAreNamedAfterTheFileAndCoverIt) {
    // Only the last extension is dropped from the name, and the folder goes too. Three rows of
    // width 6 give a rect of 6 x 3.
    WriteBytes(AssetFile("decals/star.big.png"), PngWithRowsTopFirst(6, {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}}, false));
    auto sprite = AssetLoader::LoadSprite("decals/star.big.png");
    EXPECT_EQ(sprite->name, "star.big");
    EXPECT_EQ(sprite->texture->name, "star.big");
    EXPECT_EQ(std::tie(sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height),
              std::make_tuple(0, 0, 6, 3));
}

TEST_F(AssetLoaderTest, PngsLoadAsRgbaWithTheTopRowAtTheTop) {
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "RGBA file" : "RGB file");
        const std::string path = alpha ? "rgba.png" : "rgb.png";
        // Four rows of three pixels, red first and blue last, so red must appear at y = 3 and blue
        // at y = 0. The file without alpha must also come out as RGBA32, and kRed and kBlue demand
        // an alpha of 255.
        WriteBytes(AssetFile(path), PngWithRowsTopFirst(3, {{255, 0, 0}, {0, 255, 0}, {0, 255, 0}, {0, 0, 255}}, alpha));
        auto t = AssetLoader::LoadTexture(path);
        EXPECT_EQ(t->format(), TextureFormat::RGBA32);
        EXPECT_EQ(t->height(), 4);
        EXPECT_EQ(t->GetPixel(1, 3), kRed);
        EXPECT_EQ(t->GetPixel(1, 0), kBlue);
    }
}

TEST_F(AssetLoaderTest, SvgsRasteriseAtTheirOwnOrTheAskedSize) {
    WriteText(AssetFile("ui/half.svg"), kHalfRedSvg);
    // A zero askW picks the overload without a size, which must fall back to the 20 x 10 that the
    // SVG states. The other two rows ask for double and half of that.
    const struct { int askW, askH, w, h; } cases[] = {{0, 0, 20, 10}, {40, 20, 40, 20}, {10, 5, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        auto t = c.askW ? AssetLoader::LoadTexture("ui/half.svg", c.askW, c.askH)
                        : AssetLoader::LoadTexture("ui/half.svg");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), c.w);
        EXPECT_EQ(t->height(), c.h);
        EXPECT_EQ(t->format(), TextureFormat::RGBA32);
        EXPECT_EQ(t->GetPixel(c.w / 2, c.h - 1), kRed) << "the SVG's top must be our last row";
        EXPECT_EQ(t->GetPixel(c.w / 2, 0), kBlue);
    }
    // The size is part of a texture's identity: 40 x 20 is a different texture from the default
    // one, yet asking for 40 x 20 twice gives the same one.
    EXPECT_NE(AssetLoader::LoadTexture("ui/half.svg", 40, 20), AssetLoader::LoadTexture("ui/half.svg"))
        << "each size is its own texture";
    EXPECT_EQ(AssetLoader::LoadTexture("ui/half.svg", 40, 20), AssetLoader::LoadTexture("ui/half.svg", 40, 20));
}

TEST_F(AssetLoaderTest, JsonFiles) {
    WriteText(AssetFile("data/groups.json"), R"({"name": "rings", "items": [1, 2]})");
    WriteText(AssetFile("data/bad.json"), R"({"name": "rings", )");
    auto good = AssetLoader::LoadJson("data/groups.json");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["name"], "rings");
    EXPECT_EQ((*good)["items"].size(), 2u);

    EXPECT_FALSE(AssetLoader::LoadJson("data/bad.json"));
    EXPECT_TRUE(WarnedAbout("data/bad.json"));
    EXPECT_FALSE(AssetLoader::LoadJson("data/none.json"));
    EXPECT_TRUE(WarnedAbout("data/none.json"));
}

// A data file the parser cannot take whole never escapes as an exception (a number beyond a
// double threw out of the loader and ended the game): nothing, and one warning naming it.
TEST_F(AssetLoaderTest, DamagedJsonFilesGiveNothingAndOneWarningNamingTheFile) {
    // Each text breaks in its own way. 1e400 is beyond a double's range of about 1.8e308; the tail
    // case has a second document after a complete first one; the deep case nests 500 arrays. The
    // nul case needs its explicit length of 17, 14 characters of JSON and 3 bytes after them,
    // because a string built from the bare literal would end at the zero byte and be valid.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"data/huge.json", R"({"hand": {"nails": [{"finger": 0, "x": 1e400}]}})"},
        {"data/tiny.json", R"({"groups": [-1e400]})"},
        {"data/nul.json", std::string("{\"groups\": []}\0\x01\x02", 17)},
        {"data/tail.json", R"({"groups": []} {"groups": []})"},
        {"data/deep.json", std::string(500, '[') + std::string(500, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(AssetFile(c.name), c.text);
        platform::Log::ClearCapture();
        // Declared outside the macro so that the result can still be inspected after the no-throw
        // check.
        std::optional<nlohmann::json> document;
        EXPECT_NO_THROW(document = AssetLoader::LoadJson(c.name));
        EXPECT_FALSE(document.has_value());
        int warnings = 0;
        // A search from position 0 that must match at 0 is a prefix test, and each true adds one
        // to the count.
        for (const std::string& line : platform::Log::Lines()) warnings += line.rfind("WARNING:", 0) == 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(WarnedAbout(c.name));
    }
}

// Paths in data files stay below the asset folder: a catalogue or layout entry that leaves
// it (absolute, or through "..") reads nothing there, with a warning naming it.
TEST_F(AssetLoaderTest, PathsThatLeaveTheAssetFolderAreRefused) {
    WriteText(AssetFile("data/inside.json"), R"({"ok": true})");
    // The file really exists and holds valid JSON, so an empty result comes from the refusal and
    // not from a missing file. The second path below goes down one folder and up two, which a
    // check of the first path element alone would let through.
    const std::string outside = AssetFile("../outside.json");
    WriteText(outside, R"({"secret": true})");
    for (const std::string& path : {std::string("../outside.json"), std::string("data/../../outside.json"), outside}) {
        SCOPED_TRACE(path);
        platform::Log::ClearCapture();
        EXPECT_FALSE(platform::FileSystem::ReadAsset(path).has_value());
        EXPECT_FALSE(AssetLoader::LoadJson(path).has_value());
        EXPECT_TRUE(WarnedAbout("leaves the asset folder"));
    }
    // Refusing must not go too far: a plain path and one with a "." in it both stay inside and
    // still load.
    EXPECT_TRUE(AssetLoader::LoadJson("data/inside.json").has_value()) << "a path below the folder reads as before";
    EXPECT_TRUE(AssetLoader::LoadJson("data/./inside.json").has_value());
}

// Pictures nothing holds are freed, but for the most recent ones within the budget, which
// the next scene gets back as they were.
class RecentBudget {
public:
    // The budget is static, so the destructor puts the default back even when an ASSERT leaves the
    // test early.
    explicit RecentBudget(std::size_t bytes) { AssetLoader::SetRecentBudget(bytes); }
    ~RecentBudget() { AssetLoader::SetRecentBudget(AssetLoader::kRecentBudgetBytes); }
};

TEST_F(AssetLoaderTest, APictureNobodyHoldsIsFreedButTheBudgetedRecentOnesStay) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        WriteBytes(AssetFile(name), PngWithRowsTopFirst(4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}}, true));
    // 4 x 4 pixels of 4 bytes are 64 bytes, so the budget of 128 holds exactly two such pictures.
    const std::size_t onePicture = 4 * 4 * 4;
    RecentBudget budget(2 * onePicture);
    // Weak pointers watch without holding. Each returned shared pointer is gone at the end of its
    // line, so the loader's recent list alone decides what lives: the third picture would bring it
    // to 192 bytes, and the oldest is dropped.
    std::weak_ptr<platform::Sprite> a = AssetLoader::LoadSprite("a.png");
    std::weak_ptr<platform::Sprite> b = AssetLoader::LoadSprite("b.png");
    std::weak_ptr<platform::Sprite> c = AssetLoader::LoadSprite("c.png");
    EXPECT_TRUE(a.expired()) << "the oldest picture, past the budget, must be freed";
    ASSERT_FALSE(b.expired());
    ASSERT_FALSE(c.expired());
    EXPECT_EQ(AssetLoader::RecentPictures(), (std::vector<std::string>{"c.png", "b.png"}));
    EXPECT_EQ(AssetLoader::LoadSprite("b.png"), b.lock()) << "a recent picture comes back as it was";
    EXPECT_EQ(AssetLoader::RecentPictures(), (std::vector<std::string>{"b.png", "c.png"}))
        << "a picture used again is the newest";

    // Loading b and c after a pushes a out of the two-picture list, so only held keeps it alive.
    // The loader must still find that living sprite instead of reading the file again.
    auto held = AssetLoader::LoadSprite("a.png");
    AssetLoader::LoadSprite("b.png");
    AssetLoader::LoadSprite("c.png");
    EXPECT_EQ(AssetLoader::LoadSprite("a.png"), held) << "a held picture is never loaded twice";
}

// The loader as scenes use it: on the running engine, with assets of the case's own.
class AssetLoaderInScenesTest : public testsupport::HeadlessEngineTest {
protected:
    // The engine comes up first, then the root moves to this case's folder. The cache is emptied
    // here and again in TearDown because cached pictures go by path, and the same path means
    // another file in the next case's folder.
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        std::filesystem::create_directories(assets.path());
        platform::Application::SetAssetRoot(assets.path());
        AssetLoader::ClearCache();
    }
    void TearDown() override {
        AssetLoader::ClearCache();
        platform::Application::SetAssetRoot("");
        HeadlessEngineTest::TearDown();
    }
    std::string AssetFile(const std::string& name) const { return assets.path() + "/" + name; }

    testsupport::TempFolder assets{"assets"};
};

TEST_F(AssetLoaderInScenesTest, ThePictureGoesWithTheLastSceneObjectShowingIt) {
    WriteBytes(AssetFile("ring.png"), PngWithRowsTopFirst(4, {{1, 2, 3}, {4, 5, 6}}, true));
    // With no budget the recent list cannot keep the picture, which leaves the scene's objects as
    // its holders.
    RecentBudget none(0);
    // Static so that the scene function, which captures nothing, can write to it. Being weak, it
    // does not keep the texture alive itself.
    static std::weak_ptr<platform::Texture2D> shown;
    LoadScene("Shows", [](platform::Scene&) {
        for (const char* name : {"First", "Second"}) {
            auto* image = platform::GameObject::Create(name)->AddComponent<platform::Image>();
            // Both objects ask for the same path and so share one sprite and one texture.
            image->sprite = AssetLoader::LoadSprite("ring.png");
            shown = image->sprite->texture;
        }
    });
    platform::SceneManager::Register("Empty", [](platform::Scene&) {});
    platform::Engine::RequestRender();
    platform::Engine::RunFrame();
    EXPECT_FALSE(shown.expired());
    // Each removal is followed by a frame before the pointer is examined, so that the object's
    // destruction has been carried through. The first removal must change nothing, since Second
    // still holds the picture.
    platform::GameObject::Destroy(platform::GameObject::Find("First"));
    platform::Engine::RunFrame();
    EXPECT_FALSE(shown.expired()) << "the second object still shows the picture";
    platform::SceneManager::LoadNow("Empty");
    platform::Engine::RunFrame();
    EXPECT_TRUE(shown.expired()) << "the picture outlived every object that showed it";
}

}  // namespace
