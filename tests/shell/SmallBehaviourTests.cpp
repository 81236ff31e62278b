// DynamicContentSize's centred rows and columns, RotationLock keeping objects upright,
// RandomAnimation's idle choice and FPS_Counter's read-out.
#include <gtest/gtest.h>

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "shell/DynamicContentSize.h"
#include "shell/FPS_Counter.h"
#include "shell/RandomAnimation.h"
#include "shell/RotationLock.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// Makes an object with a rect transform, sized through sizeDelta. With a null parent it stands at
// the top of the scene. The layout tests count on GetChild returning children in the order they
// were created here.
GameObject* RectObject(const std::string& name, GameObject* parent, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().isRect = true;
    o->transform().sizeDelta = size;
    return o;
}

class DynamicContentSizeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty scene is enough: the tests build their boxes by hand after it is loaded, so
        // each one can choose its own children and settings.
        platform::SceneManager::Register("Layout", [](platform::Scene&) {});
        platform::SceneManager::LoadNow("Layout");
    }
    // Builds a 500 x 80 box whose first child alone has childSize. The others start at 33 x 44,
    // and all of them at half scale and at 999, 999, so a child the layout failed to resize,
    // rescale or move shows up in the checks. The returned component belongs to the box;
    // destroying its gameObject clears the whole set.
    DynamicContentSize* Container(int children, glm::vec2 childSize, bool vertical, float spacing) {
        GameObject* box = RectObject("Box", nullptr, {500, 80});
        for (int i = 0; i < children; ++i) {
            GameObject* child = RectObject("Item" + std::to_string(i), box, i == 0 ? childSize : glm::vec2(33, 44));
            child->transform().localScale = glm::vec3(0.5f);
            child->transform().localPosition = {999, 999, 0};
        }
        auto* layout = box->AddComponent<DynamicContentSize>();
        layout->isVertical = vertical;
        layout->itemSpacing = spacing;
        return layout;
    }
};

// The length is the children plus a gap before, between and after them: 3 x 100 + 4 x 10 = 340.
// Child 0 sits at the positive end, half the length less one gap and half a child: 170 - 10 - 50 =
// 110. Each next one is a child and a gap lower, here 110. The column works the same way: 4 x 30 +
// 5 x 5 = 145, starting at 72.5 - 5 - 15 = 52.5 with steps of 35.
TEST_F(DynamicContentSizeTest, LaysChildrenOutCentredWithSpacingAtBothEnds) {
    struct Case {
        const char* what;
        int children;
        glm::vec2 firstSize;
        bool vertical;
        float spacing;
        float length;
        std::vector<float> at;
    } cases[] = {
        {"row of 3 x 100, spacing 10", 3, {100, 60}, false, 10, 340, {110, 0, -110}},
        {"row of 1 x 50, spacing 20", 1, {50, 60}, false, 20, 90, {0}},
        {"column of 4 x 30, spacing 5", 4, {70, 30}, true, 5, 145, {52.5f, 17.5f, -17.5f, -52.5f}},
    };
    for (const auto& c : cases) {
        DynamicContentSize* layout = Container(c.children, c.firstSize, c.vertical, c.spacing);
        platform::Transform& box = layout->transform();
        // Copied before the call, as box is a reference and changes under the test once the frame
        // has run.
        const glm::vec2 before = box.size();
        layout->SetSizeAndChildern();
        EXPECT_EQ(box.size(), before) << c.what << ": the layout waits for the end of the frame";
        Frames(1);

        // Index into the vectors: 0 is x for a row, 1 is y for a column, and 1 - axis is the side
        // across.
        const int axis = c.vertical ? 1 : 0;
        EXPECT_FLOAT_EQ(box.size()[axis], c.length) << c.what;
        EXPECT_FLOAT_EQ(box.size()[1 - axis], before[1 - axis]) << c.what << ": the other side is kept";
        EXPECT_FLOAT_EQ(layout->itemSize, c.firstSize[axis]) << c.what;
        for (int i = 0; i < c.children; ++i) {
            const platform::Transform& item = layout->gameObject().GetChild(i)->transform();
            // Across the layout and in depth the children must come back to 0, so the whole vector
            // is compared and not just one coordinate.
            glm::vec3 expected(0.0f);
            expected[axis] = c.at[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.localPosition, expected) << c.what << ", child " << i;
            EXPECT_EQ(item.localScale, glm::vec3(1.0f)) << c.what << ", child " << i;
            EXPECT_FLOAT_EQ(item.size()[axis], c.firstSize[axis])
                << c.what << ", child " << i << " takes the first's size";
            EXPECT_FLOAT_EQ(item.size()[1 - axis], box.size()[1 - axis]) << c.what << ", child " << i << " fills across";
        }
        // The frame lets the destruction run before the next case builds its own box in the same
        // scene.
        GameObject::Destroy(&layout->gameObject());
        Frames(1);
    }
}

// With no first child there is no size to take, so both sides stay. The sum used for the filled
// rows would otherwise shrink the box to its single gap, 10.
TEST_F(DynamicContentSizeTest, AnEmptyContainerIsLeftAsItIs) {
    DynamicContentSize* layout = Container(0, {}, false, 10);
    layout->SetSizeAndChildern();
    Frames(1);
    EXPECT_EQ(layout->transform().size(), glm::vec2(500, 80));
}

class RotationLockTest : public EngineTest {};

TEST_F(RotationLockTest, StaysUprightWhileItsParentTurns) {
    platform::SceneManager::Register("Turn", [](platform::Scene&) {
        GameObject* parent = GameObject::Create("Turning");
        GameObject::Create("Upright", parent)->AddComponent<RotationLock>();
        GameObject::Create("Free", parent);
    });
    platform::SceneManager::LoadNow("Turn");
    GameObject* parent = GameObject::Find("Turning");
    // The angles are set outright, not added up. They cover a small turn, one past a right angle,
    // and a negative one close to half a turn.
    for (float degrees : {30.0f, 95.0f, -170.0f}) {
        parent->transform().SetLocalEulerAngles({0, 0, degrees});
        Frames(1);
        // rotation() is taken rather than the local angles: the locked child has to turn against
        // its parent locally in order to stand still in the world.
        const glm::quat upright = GameObject::Find("Upright")->transform().rotation();
        // The angle is in radians. A quaternion near -1 describes the same upright pose but reads
        // as about two pi, so this also expects the positive form.
        EXPECT_NEAR(glm::angle(upright), 0.0f, 1e-4f) << "parent at " << degrees << " degrees";
        EXPECT_GT(glm::angle(GameObject::Find("Free")->transform().rotation()), 0.1f)
            << "an object without the lock turns with its parent";
    }
}

// --- RandomAnimation and FPS_Counter ------------------------------------------------------------

class RandomAnimationTest : public EngineTest {};

TEST_F(RandomAnimationTest, EachEntryPicksOneOfTheFourIdles) {
    auto controller = std::make_shared<platform::AnimatorController>("Idle");
    controller->AddState("Choose").AddBehaviour<RandomAnimation>();
    controller->AddState("Other");
    // Starts at -1, outside the valid range, so that a behaviour that never writes the index fails
    // the first check in the loop.
    controller->AddInteger(RandomAnimation::kIdleIndex, -1);
    platform::SceneManager::Register("Idle", [controller](platform::Scene&) {
        GameObject::Create("Dancer")->AddComponent<platform::Animator>()->controller = controller;
    });
    platform::SceneManager::LoadNow("Idle");
    auto* animator = GameObject::Find("Dancer")->GetComponent<platform::Animator>();
    // A fixed seed makes the counts below the same on each run.
    platform::Random::InitState(1234);
    std::array<int, 5> seen{};
    for (int i = 0; i < 400; ++i) {
        // Leaving for the other state first makes the next Play a fresh entry into Choose, which
        // is when the behaviour picks.
        animator->Play("Other");
        animator->Play("Choose");
        const int index = animator->GetInteger(RandomAnimation::kIdleIndex);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4) << "never 4";
        ++seen[static_cast<std::size_t>(index)];
    }
    // An even choice gives about 100 of each in 400, so 60 leaves room for chance and still
    // catches an idle that is favoured or left out.
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 60) << "idle " << i << " came up " << seen[i] << " times in 400";
}

class FpsCounterTest : public EngineTest {
protected:
    // The frame length is a start option, so the engine is restarted for each rate. The setting is
    // stored after the restart and before the scene loads, so that the counter finds it switched
    // on.
    void Open(double step) {
        StopEngine();
        StartEngine({.headless = true, .fixedStep = step});
        platform::SettingsStore::SetInt(FPS_Counter::kShowFpsKey, 1);
        platform::SceneManager::Register("Fps", [](platform::Scene&) {
            GameObject* o = GameObject::Create("FPS");
            o->AddComponent<platform::Text>();
            o->AddComponent<FPS_Counter>();
        });
        platform::SceneManager::LoadNow("Fps");
    }
    static platform::Text& Label() { return *GameObject::Find("FPS")->GetComponent<platform::Text>(); }
};

TEST_F(FpsCounterTest, ShowsTheMeanRateTwoDecimalsYellowBelow25) {
    struct Case {
        double fps;
        const char* text;
        glm::vec4 color;
    } cases[] = {
        {30, "30.00 FPS", {0, 1, 0, 1}}, {20, "20.00 FPS", {1, 0.92f, 0.016f, 1}}, {60, "60.00 FPS", {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        Open(1.0 / c.fps);
        // At 20 frames a second 1.2 s is 24 frames, at 60 it is 72. The fixed step makes each
        // frame equally long, so the mean is exact to two decimals.
        Seconds(1.2);
        EXPECT_EQ(Label().text, c.text);
        EXPECT_EQ(Label().color, c.color) << c.text;
    }
}

TEST_F(FpsCounterTest, ItShowsOnlyWhenAskedFor) {
    Open(1.0 / 30);
    // Open has switched the setting on, so it is cleared and the scene loaded afresh. One frame
    // later the whole object must be gone, not just its text.
    platform::SettingsStore::SetInt(FPS_Counter::kShowFpsKey, 0);
    platform::SceneManager::LoadNow("Fps");
    Frames(1);
    EXPECT_EQ(GameObject::Find("FPS"), nullptr) << "switched off without the setting or --show-fps";
}

}  // namespace
}  // namespace lacquerly
