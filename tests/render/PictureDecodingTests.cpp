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

}  // namespace
