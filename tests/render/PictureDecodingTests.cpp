// Pictures loaded from files are decoded on worker threads: the frame that first draws one
// does not wait for it (the picture shows from a later frame on), a capture shows every
// picture, code reading the pixels gets them, and a picture that goes or fails to decode
// meanwhile never takes the game down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/PictureDecoding.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

using Picture = rendertest::QuadGraphic;
using rendertest::kBlue;
using rendertest::kRed;

// A 4 x 4 blue picture whose decoder waits (a second at most) until `release` is set, and
// notes the thread it ran on and how often it ran.
struct SlowPicture {
    std::atomic<bool> release{false};
    std::atomic<int> decodes{0};
    std::atomic<bool> onMainThread{false};
    std::thread::id mainThread = std::this_thread::get_id();
    bool fails = false;

    TexturePtr Make() {
        return Texture2D::Deferred(4, 4, [this] {
            ++decodes;
            if (std::this_thread::get_id() == mainThread) onMainThread = true;
            for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::vector<std::uint8_t> pixels;
            if (fails) return pixels;
            for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
            return pixels;
        });
    }
};

void WaitForDecoders() {
    for (int i = 0; i < 2000 && PictureDecoding::pending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A red floor (its pixels its own) and, in its middle, a 400 x 400 picture.
class PictureDecodingTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Pictures", [](Scene&) {
            Add("Floor", {1080, 1920})->texture = Filled(kRed);
            Add("Picture", {400, 400});
        });
        picture = GameObject::Find("Picture")->GetComponent<Picture>();
        picture->color = {1, 1, 1, 1};
    }
    static TexturePtr Filled(Color32 c) {
        auto t = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
        t->Apply();
        return t;
    }
    static Picture* Add(const char* name, glm::vec2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().isRect = true;
        o->transform().sizeDelta = size;
        return o->AddComponent<Picture>();
    }
    // Draws a frame as a window does (not captured), then reads the screen's middle as drawn.
    static Color32 DrawnFrameMiddle() {
        Engine::RequestRender();
        Engine::RunFrame();
        return Engine::backend()->ReadPixels()->GetPixel(540, 960);
    }
    Picture* picture = nullptr;
};

TEST_F(PictureDecodingTest, APictureIsDecodedOnAWorkerAndShowsFromALaterFrame) {
    SlowPicture slow;
    picture->texture = slow.Make();
    EXPECT_EQ(DrawnFrameMiddle(), kRed) << "the frame waited for the picture";
    EXPECT_FALSE(Engine::renderer().lastFrameComplete());
    EXPECT_EQ(DrawnFrameMiddle(), kRed) << "still being decoded";
    slow.release = true;
    WaitForDecoders();
    EXPECT_EQ(DrawnFrameMiddle(), kBlue);
    EXPECT_TRUE(Engine::renderer().lastFrameComplete());
    EXPECT_FALSE(slow.onMainThread) << "the pixels were decoded on the main thread";
    EXPECT_EQ(slow.decodes, 1);
}

TEST_F(PictureDecodingTest, ACaptureShowsAPictureStillBeingDecoded) {
    SlowPicture slow;
    picture->texture = slow.Make();
    EXPECT_EQ(DrawnFrameMiddle(), kRed);
    // The decoder goes on for a while on its own; the capture must wait for it.
    const TexturePtr frame = Engine::CaptureFrame();
    EXPECT_EQ(frame->GetPixel(540, 960), kBlue) << "the capture left the picture out";
    EXPECT_EQ(slow.decodes, 1);
}

TEST_F(PictureDecodingTest, CodeReadingThePixelsGetsThemWhileTheyAreBeingDecoded) {
    SlowPicture slow;
    picture->texture = slow.Make();
    DrawnFrameMiddle();  // the decoding starts
    EXPECT_EQ(picture->texture->GetPixel(2, 2), kBlue);
    EXPECT_EQ(slow.decodes, 1) << "decoded twice";
    EXPECT_EQ(DrawnFrameMiddle(), kBlue);
}

TEST_F(PictureDecodingTest, APictureThatGoesOrFailsWhileBeingDecodedLeavesTheGameRunning) {
    const struct {
        const char* what;
        bool fails;
        bool dropped;
    } cases[] = {{"dropped while decoding", false, true}, {"failing to decode", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlowPicture slow;
        slow.fails = c.fails;
        picture->texture = slow.Make();
        DrawnFrameMiddle();
        if (c.dropped) picture->texture = nullptr, picture->color = {0, 0, 0, 0};
        slow.release = true;
        WaitForDecoders();
        EXPECT_EQ(DrawnFrameMiddle(), kRed) << "a failed picture shows nothing; a dropped one is gone";
        EXPECT_EQ(DrawnFrameMiddle(), kRed);
    }
}

// Pictures decoded together (a scene's) go to the GPU a budget a frame, in the order they are
// drawn, the first whatever its size: a frame that draws as a window does leaves the rest for
// the next, as it leaves out a picture still decoding; a captured frame shows them all.
TEST_F(PictureDecodingTest, PicturesDecodedTogetherGoUpABudgetAFrame) {
    constexpr int kSide = 1024;  // 4 MiB of pixels each
    const std::size_t bytes = std::size_t{kSide} * kSide * 4;
    const std::size_t perFrame = TextureCache::kFirstUploadBudget / bytes;
    ASSERT_GE(perFrame, 1u);
    const struct {
        const char* what;
        std::size_t pictures;
        bool captured;
    } cases[] = {{"over two frames", perFrame + 1, false},
                 {"one larger than the budget alone", 1, false},
                 {"captured at once", perFrame + 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int side = c.pictures == 1 ? kSide * 2 : kSide;  // 16 MiB: more than the budget
        std::vector<Picture*> shown;
        for (std::size_t i = 0; i < c.pictures; ++i) {
            Picture* p = Add("Decoded", {100, 100});
            p->transform().localPosition = {-400.0f + 150.0f * static_cast<float>(i), 600.0f, 0.0f};
            p->color = {1, 1, 1, 1};
            p->texture = Texture2D::Deferred(side, side, [side] {
                std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4, 255);
                for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 0;  // cyan
                return pixels;
            });
            shown.push_back(p);
        }
        DrawnFrameMiddle();  // their decoding starts
        WaitForDecoders();
        const std::size_t before = Engine::renderer().cache().usage().copies;
        if (c.captured) {
            Engine::CaptureFrame();
            EXPECT_EQ(Engine::renderer().cache().usage().copies - before, c.pictures);
        } else {
            DrawnFrameMiddle();
            const std::size_t first = std::min(c.pictures, perFrame);
            EXPECT_EQ(Engine::renderer().cache().usage().copies - before, first);
            EXPECT_EQ(Engine::renderer().lastFrameComplete(), first == c.pictures);
            DrawnFrameMiddle();
            EXPECT_EQ(Engine::renderer().cache().usage().copies - before, c.pictures) << "the rest in the next frame";
            EXPECT_TRUE(Engine::renderer().lastFrameComplete());
        }
        for (Picture* p : shown) GameObject::Destroy(&p->gameObject());
        DrawnFrameMiddle();
    }
}

}  // namespace
