// A decoration's picture follows the nail's shape in the nail scene: put over the nail's
// edge, it shows on the nail and nothing of it hangs off onto the finger, on every shape;
// its selection frame and controls, around it, show whole.
#include <gtest/gtest.h>

#include "nail_editor/NailSceneFixture.h"
#include "platform/Mask.h"
#include "support/NailClipCheck.h"

namespace lacquerly::testing {
namespace {

class DecorationClip : public NailScene, public ::testing::WithParamInterface<int> {
protected:
    static const platform::Mask& NailMask() {
        return *Find("Canvas/Nail/NailShapeMask")->GetComponent<platform::Mask>();
    }
};

TEST_P(DecorationClip, APictureOverTheNailsEdgeShowsOnlyOnTheNail) {
    GlobalVariables::currentNailShape = GetParam();
    OpenNail();
    // Centred on the nail's outline at its tip, its right side and its base's left corner:
    // half on the nail, half off it.
    for (glm::vec2 way : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-0.6f, -0.8f)}) {
        const glm::vec3 centre = decosHolder().transform().position();
        glm::vec3 edge = centre;
        while (NailMask().AlphaAt(edge) > 0.0f && glm::distance(edge, centre) < 1000.0f) edge += glm::vec3(way, 0.0f);
        const glm::vec2 at = glm::vec2(edge - centre);
        platform::GameObject* d = AddDecal(0);
        platform::Engine::RunSeconds(0.15);
        ASSERT_NE(d, nullptr);
        d->GetChild(1)->GetComponent<platform::Image>()->sprite = SolidPicture({200, 0, 200, 255});
        d->transform().SetPosition(edge);
        d->GetComponent<Deco>()->DeselectDeco();
        platform::Engine::RunFrames(1);
        const platform::TexturePtr with = platform::Engine::CaptureFrame();
        d->SetActive(false);
        const platform::TexturePtr without = platform::Engine::CaptureFrame();
        ASSERT_TRUE(with && without);
        const NailClipCount count = DifferencesOnAndOffTheNail(*with, *without, NailMask());
        EXPECT_EQ(count.offNail, 0) << "shape " << GetParam() << ", decoration at (" << at.x << ", " << at.y
                                    << "): off the nail at (" << count.firstOffX << ", " << count.firstOffY << ")";
        EXPECT_GT(count.onNail, 300) << "shape " << GetParam() << ", decoration at (" << at.x << ", " << at.y
                                     << "): it shows on the nail";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, DecorationClip, ::testing::Range(0, 8));

TEST_F(NailScene, TheSelectedDecorationsControlsShowWholeBesideTheNail) {
    OpenNail();
    platform::GameObject* d = AddDecal(0);
    platform::Engine::RunSeconds(0.15);
    d->transform().localPosition = {200, 0, 0};
    platform::Engine::RunFrames(1);
    const platform::TexturePtr with = platform::Engine::CaptureFrame();
    d->GetChild(0)->SetActive(false);  // the selection frame with its controls
    const platform::TexturePtr without = platform::Engine::CaptureFrame();
    const platform::Mask& mask = *Find("Canvas/Nail/NailShapeMask")->GetComponent<platform::Mask>();
    EXPECT_GT(DifferencesOnAndOffTheNail(*with, *without, mask).offNail, 2000)
        << "the frame and its handle reach beyond the nail and are drawn there";
}

}  // namespace
}  // namespace lacquerly::testing
