// What an opaque picture over the whole view hides (the scene under the transition cover
// while it is opaque) is made ready but not drawn. The frame must be what drawing it all
// gives, so anything that lets the picture below show through, in part or in one pixel,
// draws it: a cover a little transparent, short of an edge, turned, mirrored, with one
// transparent texel, cut by a mask or shrunk by a drawing scale, or under what it covers.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/SceneManager.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

constexpr Color32 kCover{40, 60, 200, 255};

using rendertest::Filled;

// A green picture that notes whether its last frame drew it or only made it ready.
class Probe : public rendertest::QuadGraphic {
public:
    bool preparedOnly = false;
    void Draw(RenderContext& context) override {
        preparedOnly = context.prepareOnly();
        QuadGraphic::Draw(context);
    }
};

struct CoverCase {
    const char* name;
    std::function<void(GameObject& cover, Image& image)> change;
    bool hides;
};

class HiddenDrawing : public ::testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    // A 400 x 400 probe in the middle of the view, then a full-view cover over it (the
    // cover's 8 x 8 picture stretched over the view, as any picture's prepared copy is).
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Covered", [](Scene&) {
            GameObject* holder = GameObject::Create("Holder");
            holder->transform().isRect = true;
            holder->transform().sizeDelta = {1080, 1920};
            GameObject* below = GameObject::Create("Below");
            below->transform().isRect = true;
            below->transform().sizeDelta = {400, 400};
            below->AddComponent<Probe>()->texture = Filled(4, 4, {0, 255, 0, 255});
            below->SetAsFirstSibling();
            GameObject* cover = GameObject::Create("Cover", holder);
            cover->transform().isRect = true;
            cover->transform().sizeDelta = {1080, 1920};
            cover->AddComponent<Image>()->sprite = Sprite::Create(Filled(8, 8, kCover), "cover");
        });
    }
    static Probe& Below() { return *GameObject::Find("Below")->GetComponent<Probe>(); }
    static GameObject& Cover() { return *GameObject::Find("Holder/Cover"); }
    // One frame played and drawn, as a player sees it.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::RequestRender();
            Engine::RunFrame();
        }
    }
    static Color32 At(int x, int yFromTop) {
        TexturePtr frame = Engine::CaptureFrame();
        return frame->GetPixel(x, frame->height() - 1 - yFromTop);
    }
};

TEST_P(HiddenDrawing, WhatTheCoverHidesIsMadeReadyButNotDrawn) {
    const CoverCase& c = GetParam();
    c.change(Cover(), *Cover().GetComponent<Image>());
    // The first frame uploads the cover and learns that it is opaque; the second knows it.
    Frames(2);
    const Color32 middle = At(540, 960);
    EXPECT_EQ(Below().preparedOnly, c.hides);
    // Made ready either way: its copy is there for the frame that shows it.
    EXPECT_TRUE(Engine::renderer().cache().DrawableNow(Below().texture));
    // The frame is the cover's (a tint changes its red only).
    if (c.hides) {
        EXPECT_EQ(middle.g, kCover.g);
        EXPECT_EQ(middle.b, kCover.b);
    }
}

void Nothing(GameObject&, Image&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenDrawing,
    ::testing::Values(
        CoverCase{"Opaque", Nothing, true},
        CoverCase{"TintedOpaque",
                  [](GameObject&, Image& i) {
                      i.color = {0.5f, 1, 1, 1};
                  },
                  true},
        CoverCase{"Larger",
                  [](GameObject& o, Image&) {
                      o.transform().sizeDelta = {1200, 2000};
                  },
                  true},
        CoverCase{"AlmostOpaque", [](GameObject&, Image& i) { i.color.a = 0.99f; }, false},
        CoverCase{"OnePixelShortOnTheRight", [](GameObject& o, Image&) { o.transform().localPosition.x = -1; }, false},
        CoverCase{"OnePixelShortAtTheTop", [](GameObject& o, Image&) { o.transform().localPosition.y = -1; }, false},
        CoverCase{"Turned",
                  [](GameObject& o, Image&) {
                      o.transform().sizeDelta = {2400, 2400};
                      o.transform().localRotation = glm::angleAxis(glm::radians(1.0f), glm::vec3(0, 0, 1));
                  },
                  false},
        CoverCase{"OneTransparentTexel",
                  [](GameObject&, Image& i) {
                      i.sprite->texture->SetPixel(3, 3, {40, 60, 200, 254});
                      i.sprite->texture->Apply();
                  },
                  false},
        CoverCase{"UnderAMask",
                  [](GameObject& o, Image&) {
                      o.parent()->AddComponent<Mask>();
                      o.parent()->AddComponent<Image>();
                  },
                  false},
        CoverCase{"UnderADrawScale", [](GameObject& o, Image&) { o.parent()->transform().drawScale = 0.99f; }, false},
        CoverCase{"BelowTheProbe", [](GameObject& o, Image&) { o.parent()->SetAsFirstSibling(); }, false},
        CoverCase{"Hidden", [](GameObject& o, Image&) { o.SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The cover's own first frame cannot know yet that it is opaque: it draws what is below.
TEST_F(HiddenDrawing, ACoverNotYetUploadedHidesNothing) {
    Frames(1);
    EXPECT_FALSE(Below().preparedOnly);
    Frames(1);
    EXPECT_TRUE(Below().preparedOnly);
    // Once the cover goes, the probe is drawn again.
    Cover().SetActive(false);
    EXPECT_EQ(At(540, 960).g, 255);
    EXPECT_FALSE(Below().preparedOnly);
}

}  // namespace
