// The scene tree: reparenting, lookups, template copies and destruction at the end of the frame.
#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "platform/EngineFixture.h"

namespace {

using enginetest::DrawProbe;
using enginetest::EngineTest;
using enginetest::Journal;
using platform::GameObject;
using platform::Ref;

// Builds small object trees, changes them through the engine's calls and checks the resulting
// links, placements and journal entries. Each test creates its objects in a scene builder, so they
// exist at frame 0, and then acts on them directly or by running frames. Components defined here
// write to the shared journal, which the fixture empties before and after a test; the frame number
// in an entry shows when a call came. Pointers to objects expected to die are held as Ref, which
// turns to none, while plain pointers are kept for objects that outlive the checks.
glm::quat RotZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// Compares by distance, with an absolute tolerance of 0.001 whatever the size of the values; it
// serves for positions and scales alike.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_LT(glm::length(actual - expected), 1e-3f)
        << what << ": " << glm::to_string(actual) << " instead of " << glm::to_string(expected);
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations. A limit of 1 - 1e-5 allows a half angle of about 0.0045 radians, so rotations may
    // differ by about half a degree.
    EXPECT_GT(std::abs(glm::dot(actual, expected)), 1.0f - 1e-5f)
        << glm::to_string(actual) << " instead of " << glm::to_string(expected);
}

// ---------------------------------------------------------------------------------------
// SetParent

struct Placement {
    glm::vec3 position;
    float degrees;
    // The same on all axes. An uneven scale above a rotated child would shear it, and no local
    // position, rotation and scale could then reproduce its world placement exactly.
    float scale;
};

struct ReparentCase {
    const char* name;
    Placement oldParent, newParent, child;
};
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentTest : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

// SetParent has to rewrite the child's local values so that its world values stay put. In
// IntoTranslatedParent the child is at (10, 20, 0) in the world and the new parent at (-200, 300,
// 5), so its local position must become (210, -280, -5).
TEST_P(ReparentTest, NewParentKeepsWorldPlacementAndDrawsTheObjectLast) {
    const ReparentCase& c = GetParam();
    GameObject *child = nullptr, *target = nullptr;
    LoadScene("Tree", [&](platform::Scene&) {
        auto place = [](GameObject* o, const Placement& p) {
            o->transform().localPosition = p.position;
            o->transform().localRotation = RotZ(p.degrees);
            o->transform().localScale = glm::vec3(p.scale);
        };
        GameObject* from = GameObject::Create("From");
        place(from, c.oldParent);
        child = GameObject::Create("Child", from);
        place(child, c.child);
        child->AddComponent<DrawProbe>()->label = "Child";
        target = GameObject::Create("Target");
        place(target, c.newParent);
        // Two children are there first, so that a child appended at the end gets index 2 and one
        // put at the front would be noticed.
        for (const char* name : {"First", "Second"})
            GameObject::Create(name, target)->AddComponent<DrawProbe>()->label = name;
    });
    // Copied before the move, because these world values are worked out through the parent that is
    // about to change.
    const glm::vec3 position = child->transform().position();
    const glm::quat rotation = child->transform().rotation();
    const glm::vec3 scale = child->transform().lossyScale();

    child->transform().gameObject().SetParent(target);

    EXPECT_EQ(child->parent(), target);
    ExpectNear(child->transform().position(), position, "world position");
    ExpectSameRotation(child->transform().rotation(), rotation);
    ExpectNear(child->transform().lossyScale(), scale, "world scale");
    EXPECT_EQ(child->GetSiblingIndex(), 2) << "a new child goes after its siblings";

    // The draw order is read from the probes' journal entries, so the frame must be one that
    // draws. The objects were loaded at frame 0, which makes this frame 1.
    platform::Engine::RequestRender();
    platform::Engine::RunFrames(1);
    EXPECT_EQ(Journal::entries, (std::vector<std::string>{"First:draw@1", "Second:draw@1", "Child:draw@1"}))
        << "the last child draws on top";
}

// The last case combines scale and a half turn. The child's world position is (-12, 27, 3) and its
// scale 3; relative to the parent at (7, 7, 0) that is (-19, 20, 3), turned back to (19, -20, 3)
// and divided by 0.25 to give local (76, -80, 12) with scale 12.
INSTANTIATE_TEST_SUITE_P(
    Placements, ReparentTest,
    ::testing::Values(
        ReparentCase{"FromRootPlacementToIdentity", {{0, 0, 0}, 0, 1}, {{0, 0, 0}, 0, 1}, {{10, 20, 0}, 45, 1.5f}},
        ReparentCase{"IntoTranslatedParent", {{0, 0, 0}, 0, 1}, {{-200, 300, 5}, 0, 1}, {{10, 20, 0}, 0, 1}},
        ReparentCase{
            "IntoRotatedScaledParent", {{100, 50, 0}, 30, 2}, {{-200, 300, 0}, -60, 0.5f}, {{10, 20, 0}, 45, 1.5f}},
        ReparentCase{
            "FromScaledParentIntoUpsideDownParent", {{0, 0, 0}, 0, 3}, {{7, 7, 0}, 180, 0.25f}, {{-4, 9, 1}, 10, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SetParentToNoneMakesTheObjectTheLastRootAndRefusesACycle) {
    GameObject *holder = nullptr, *item = nullptr;
    LoadScene("Tree", [&](platform::Scene&) {
        holder = GameObject::Create("Holder");
        holder->transform().localPosition = {50, 60, 0};
        item = GameObject::Create("Item", holder);
        item->transform().localPosition = {1, 2, 0};
        GameObject::Create("Other");
    });
    // The item leaves the holder's children and joins the scene's roots after Holder and Other,
    // with its world position kept: (50 + 1, 60 + 2, 0).
    item->SetParent(nullptr);
    auto& roots = platform::SceneManager::GetActiveScene().roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots.back().get(), item);
    ExpectNear(item->transform().localPosition, {51, 62, 0}, "a root's local position is its world position");

    item->SetParent(holder);
    holder->SetParent(item);  // would make the holder its own ancestor
    // The refused call must leave both links as they were, so the holder is still a root and the
    // item still its child.
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(item->parent(), holder);
}

// ---------------------------------------------------------------------------------------
// Lookups

class FindTest : public EngineTest {
protected:
    // Builds the tree that the lookups share. Creation order is tree order here, which makes the
    // Play under ButtonsHolder the first of the two.
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Menus", [&](platform::Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            GameObject* menu = GameObject::Create("Menu", canvas);
            play = GameObject::Create("Play", GameObject::Create("ButtonsHolder", menu));
            GameObject* popUps = GameObject::Create("PopUps", canvas);
            message = GameObject::Create("PopUpMessage", popUps);
            // Switched off itself, while its child Ok stays switched on and is inactive only
            // through this parent. The lookups must treat both as inactive.
            message->SetActive(false);
            hiddenChild = GameObject::Create("Ok", message);
            GameObject::Create("Play", popUps);  // a second "Play", later in the tree
        });
    }
    GameObject *play = nullptr, *message = nullptr, *hiddenChild = nullptr;
};

// A query with slashes is followed from a root, one name at a time; a plain name is searched for
// through the whole tree. Both forms pass over inactive objects and whatever lies below them.
TEST_F(FindTest, ByPathFromASceneRootAndByNameAmongActiveObjects) {
    const struct {
        const char* query;
        GameObject* expected;  // nullptr: nothing is found
    } cases[] = {
        {"Canvas/Menu/ButtonsHolder/Play", play},
        {"Play", play},  // the first in tree order
        {"Canvas/Menu/ButtonsHolder/Missing", nullptr},
        {"Menu/ButtonsHolder/Play", nullptr},     // a path starts at a root
        {"Canvas/PopUps/PopUpMessage", nullptr},  // inactive
        {"PopUpMessage", nullptr},
        {"Canvas/PopUps/PopUpMessage/Ok", nullptr},  // below an inactive object
        {"Ok", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
}

// Unlike Find, FindChild takes a path relative to the object and does not care whether the objects
// on it are active. This is the way to reach a closed pop-up.
TEST_F(FindTest, BelowAnObjectIncludesInactiveOnes) {
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->FindChild("PopUps/PopUpMessage"), message);
    EXPECT_EQ(canvas->FindChild("PopUps/PopUpMessage/Ok"), hiddenChild);
    EXPECT_EQ(canvas->FindChild("PopUps/Nothing"), nullptr);
    EXPECT_EQ(play->path(), "Canvas/Menu/ButtonsHolder/Play");
}

TEST_F(FindTest, ObjectsThatSurviveLoadsAreFoundToo) {
    GameObject* keeper = GameObject::Create("GlobalVariables");
    GameObject::Create("Inner", keeper);
    // Moves the keeper out of the active scene into the persistent one, and its child goes along,
    // so both lookups below have to search that scene too.
    GameObject::DontDestroyOnLoad(keeper);
    EXPECT_EQ(GameObject::Find("GlobalVariables"), keeper);
    EXPECT_NE(GameObject::Find("GlobalVariables/Inner"), nullptr);
    EXPECT_EQ(keeper->scene(), &platform::SceneManager::PersistentScene());
}

// ---------------------------------------------------------------------------------------
// Templates

// A decoration template: its own handle child, a link to an object outside the template.
class Decoration : public platform::Component {
public:
    Ref<GameObject> handle;  // inside the template
    Ref<GameObject> canvas;  // outside it
    float size = 1.0f;

    // Runs on the copy before its Awake. The copied reference still names the template's handle,
    // and the map exchanges it for the copy's own. The canvas is not remapped, since it has no
    // counterpart in the copy.
    void OnCloned(const platform::CloneMap& map) override { map.Remap(handle); }
    // The handle counts as its own only if it is set and is a direct child of this object, so a
    // reference left pointing into the template is noted as foreign.
    void Awake() override {
        Journal::Note(gameObject().name, handle && handle->parent() == &gameObject() ? "awake with own handle"
                                                                                     : "awake with a foreign handle");
    }
    void Update() override { Journal::Note(gameObject().name, "update"); }
};

TEST_F(EngineTest, InstantiateCopiesATemplateAndPointsInternalReferencesAtTheCopy) {
    GameObject *prefab = nullptr, *canvas = nullptr, *holder = nullptr;
    LoadScene("Decos", [&](platform::Scene& scene) {
        canvas = GameObject::Create("Canvas");
        holder = GameObject::Create("Holder", canvas);
        GameObject::Create("Earlier", holder);
        prefab = scene.CreatePrefab("Deco");
        prefab->transform().localScale = {2, 2, 2};
        GameObject* handle = GameObject::Create("Handle", prefab);
        handle->transform().localPosition = {5, 0, 0};
        auto* deco = prefab->AddComponent<Decoration>();
        deco->handle = handle;
        deco->canvas = canvas;
        deco->size = 42;
    });

    // Without a position the copy keeps the template's local placement. Holder already has the
    // child Earlier at index 0, which puts the copy at index 1.
    GameObject* copy = GameObject::Instantiate(*prefab, holder);
    ASSERT_NE(copy, nullptr);
    auto* deco = copy->GetComponent<Decoration>();
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->size, 42.0f);
    EXPECT_EQ(deco->handle.get(), copy->FindChild("Handle")) << "OnCloned must point the reference into the copy";
    EXPECT_EQ(deco->canvas.get(), canvas) << "references outside the template stay as they were";
    EXPECT_EQ(prefab->GetComponent<Decoration>()->handle.get(), prefab->FindChild("Handle"));
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
    ExpectNear(copy->FindChild("Handle")->transform().localPosition, {5, 0, 0}, "child placement");
    ExpectNear(copy->transform().localScale, {2, 2, 2}, "root placement");

    // Canvas and Holder have the default placement, so the given position and rotation come out
    // unchanged in the world.
    GameObject* placed = GameObject::Instantiate(*prefab, {30, 40, 0}, RotZ(90), holder);
    ExpectNear(placed->transform().position(), {30, 40, 0}, "placed copy");
    ExpectSameRotation(placed->transform().rotation(), RotZ(90));

    platform::Engine::RunFrames(1);
    // Both copies carry the template's name, so their entries mix in one list: two wakes inside
    // Instantiate at frame 0 and two updates in frame 1. A template that ran would add entries of
    // its own.
    EXPECT_EQ(Journal::Of("Deco"),
              (std::vector<std::string>{"awake with own handle@0", "awake with own handle@0", "update@1", "update@1"}))
        << "copies wake after their references are remapped; the template itself never runs";
}

// ---------------------------------------------------------------------------------------
// Destroy

// Destroys its target in one frame's Update and reports what it sees for the rest of it.
class Destroyer : public platform::Component {
public:
    Ref<GameObject> target;
    Ref<GameObject> holder;
    // Frame 2, so that an ordinary frame 1 comes first for comparison.
    long frame = 2;
    // The two flags expected to turn true also prove that LateUpdate ran in the chosen frame;
    // without them a false foundByPath could mean that nobody looked.
    bool targetSeenByRef = false, targetStillChild = false, foundByPath = false;

    void Update() override {
        if (platform::Time::frameCount() == frame && target) GameObject::Destroy(target.get());
    }
    void LateUpdate() override {
        if (platform::Time::frameCount() != frame) return;
        targetSeenByRef = static_cast<bool>(target);
        targetStillChild = holder->childCount() == 1;
        foundByPath = GameObject::Find("Holder/Target") != nullptr;
    }
};

class Target : public platform::Component {
public:
    void Update() override { Journal::Note("Target", "update"); }
    void LateUpdate() override { Journal::Note("Target", "late"); }
    void OnDisable() override { Journal::Note("Target", "disable"); }
    void OnDestroy() override { Journal::Note("Target", "destroy"); }
};

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Destroyer* destroyer = nullptr;
    // Both are Ref and not plain pointers, since the checks after the destruction ask whether they
    // have turned to none.
    Ref<GameObject> target;
    Ref<Target> component;
    LoadScene("Destroy", [&](platform::Scene&) {
        GameObject* holder = GameObject::Create("Holder");
        target = GameObject::Create("Target", holder);
        component = target->AddComponent<Target>();
        destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
        destroyer->target = target;
        destroyer->holder = holder;
    });

    platform::Engine::RunFrames(3);
    EXPECT_TRUE(destroyer->targetSeenByRef) << "the object stays usable until the end of the frame";
    EXPECT_TRUE(destroyer->targetStillChild);
    // Lookups skip an object whose destruction is pending, so a replacement of the same name is
    // found instead of it (pinned as the engine does it).
    EXPECT_FALSE(destroyer->foundByPath);
    EXPECT_FALSE(target) << "a reference to a destroyed object turns to none";
    EXPECT_FALSE(component);
    EXPECT_EQ(GameObject::Find("Holder")->childCount(), 0);
    // The late@2 entry comes after the Destroy call in that frame's Update, so a pending object
    // still gets its LateUpdate. Disable and destroy follow within the same frame, and frame 3
    // adds nothing.
    EXPECT_EQ(Journal::Of("Target"),
              (std::vector<std::string>{"update@1", "late@1", "update@2", "late@2", "disable@2", "destroy@2"}));
}

TEST_F(EngineTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject* object = nullptr;
    LoadScene("Destroy", [&](platform::Scene&) {
        object = GameObject::Create("Target");
        object->AddComponent<Target>();
    });
    platform::Engine::RunFrames(1);
    // Marked between frames 1 and 2, so the component misses all of frame 2's updates and goes at
    // that frame's end. The transform is not among components(), hence the count of 0.
    GameObject::Destroy(object->GetComponent<Target>());
    platform::Engine::RunFrames(2);
    EXPECT_EQ(object->components().size(), 0u);
    EXPECT_EQ(GameObject::Find("Target"), object);
    EXPECT_EQ(Journal::Of("Target"), (std::vector<std::string>{"update@1", "late@1", "disable@2", "destroy@2"}))
        << "a component marked for destruction gets no further updates and goes at the end of the frame";
}

}  // namespace
