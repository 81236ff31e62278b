// DynamicContentSize's centred rows and columns, and RotationLock keeping objects upright.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "shell/DynamicContentSize.h"
#include "shell/RotationLock.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using engine::GameObject;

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
        engine::SceneManager::Register("Layout", [](engine::Scene&) {});
        engine::SceneManager::LoadNow("Layout");
    }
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
        engine::Transform& box = layout->transform();
        const glm::vec2 before = box.size();
        layout->SetSizeAndChildern();
        EXPECT_EQ(box.size(), before) << c.what << ": the layout waits for the end of the frame";
        Frames(1);

        const int axis = c.vertical ? 1 : 0;
        EXPECT_FLOAT_EQ(box.size()[axis], c.length) << c.what;
        EXPECT_FLOAT_EQ(box.size()[1 - axis], before[1 - axis]) << c.what << ": the other side is kept";
        EXPECT_FLOAT_EQ(layout->itemSize, c.firstSize[axis]) << c.what;
        for (int i = 0; i < c.children; ++i) {
            const engine::Transform& item = layout->gameObject().GetChild(i)->transform();
            glm::vec3 expected(0.0f);
            expected[axis] = c.at[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.localPosition, expected) << c.what << ", child " << i;
            EXPECT_EQ(item.localScale, glm::vec3(1.0f)) << c.what << ", child " << i;
            EXPECT_FLOAT_EQ(item.size()[axis], c.firstSize[axis]) << c.what << ", child " << i << " takes the first's size";
            EXPECT_FLOAT_EQ(item.size()[1 - axis], box.size()[1 - axis]) << c.what << ", child " << i << " fills across";
        }
        GameObject::Destroy(&layout->gameObject());
        Frames(1);
    }
}

TEST_F(DynamicContentSizeTest, AnEmptyContainerIsLeftAsItIs) {
    DynamicContentSize* layout = Container(0, {}, false, 10);
    layout->SetSizeAndChildern();
    Frames(1);
    EXPECT_EQ(layout->transform().size(), glm::vec2(500, 80));
}

class RotationLockTest : public EngineTest {};

TEST_F(RotationLockTest, StaysUprightWhileItsParentTurns) {
    engine::SceneManager::Register("Turn", [](engine::Scene&) {
        GameObject* parent = GameObject::Create("Turning");
        GameObject::Create("Upright", parent)->AddComponent<RotationLock>();
        GameObject::Create("Free", parent);
    });
    engine::SceneManager::LoadNow("Turn");
    GameObject* parent = GameObject::Find("Turning");
    for (float degrees : {30.0f, 95.0f, -170.0f}) {
        parent->transform().SetLocalEulerAngles({0, 0, degrees});
        Frames(1);
        const glm::quat upright = GameObject::Find("Upright")->transform().rotation();
        EXPECT_NEAR(glm::angle(upright), 0.0f, 1e-4f) << "parent at " << degrees << " degrees";
        EXPECT_GT(glm::angle(GameObject::Find("Free")->transform().rotation()), 0.1f)
            << "an object without the lock turns with its parent";
    }
}

}  // namespace
}  // namespace lacquerly
