// Lifecycle calls that change the tree they are delivered over: an OnDisable or OnDestroy that
// moves its object, adds a component or makes an object. Every component that was below the
// object when the walk began, and is still below it, gets its call; what the calls add gets its
// own.
#include "platform/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using namespace enginetest;

// What `who` noted of its object's coming and going: the frame's own calls (start, update,
// late) left out.
std::vector<std::string> ComingsAndGoings(const std::string& who) {
    std::vector<std::string> kept;
    for (const std::string& entry : Journal::Of(who))
        if (entry.rfind("start@", 0) != 0 && entry.rfind("update@", 0) != 0 && entry.rfind("late@", 0) != 0)
            kept.push_back(entry);
    return kept;
}

// A borrowed object: when it is switched off or destroyed with its holder, it goes back to
// its owner (a root that stays active), as a lent item returns to the shelf it came from.
class Lent : public platform::Component {
public:
    Ref<GameObject> owner;
    void OnDisable() override {
        Journal::Note(gameObject().name, "disable");
        if (owner) gameObject().SetParent(owner.get());
    }
};

// What NoteLeaver leaves: a witness of its own kind.
class Note : public Witness {};

// Leaves a note behind when it is switched off: a component of its own object.
class NoteLeaver : public platform::Component {
public:
    void OnDisable() override {
        Journal::Note(gameObject().name, "disable");
        if (!gameObject().GetComponent<Note>()) gameObject().AddComponent<Note>();
    }
};

// "W3": numbered names.
std::string Numbered(const char* base, int i) {
    std::string name(base);
    name += std::to_string(i);
    return name;
}

enum class Ending { SwitchedOff, Destroyed };

// Ends `panel` the given way, then lets the frame finish.
void End(GameObject* panel, Ending ending) {
    if (ending == Ending::SwitchedOff) panel->SetActive(false);
    else GameObject::Destroy(panel);
    platform::Engine::RunFrames(1);
}

class TreeChangeTest : public EngineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TreeChangeTest, AnObjectThatLeavesInItsOnDisableDoesNotMakeItsSiblingsMissTheirs) {
    GameObject* panel = nullptr;
    LoadScene("Lending", [&](platform::Scene&) {
        GameObject* shelf = GameObject::Create("Shelf");
        panel = GameObject::Create("Panel");
        GameObject::Create("Borrowed", panel)->AddComponent<Lent>()->owner = shelf;
        for (const char* name : {"B", "C"}) GameObject::Create(name, panel)->AddComponent<Witness>();
    });
    Journal::entries.clear();
    End(panel, GetParam());
    const std::vector<std::string> expected = GetParam() == Ending::SwitchedOff
                                                  ? std::vector<std::string>{"disable@0"}
                                                  : std::vector<std::string>{"disable@1", "destroy@1"};
    for (const char* name : {"B", "C"}) EXPECT_EQ(ComingsAndGoings(name), expected) << name;
    GameObject* borrowed = GameObject::Find("Shelf/Borrowed");
    ASSERT_NE(borrowed, nullptr) << "the borrowed object is back on its shelf, alive";
    EXPECT_TRUE(borrowed->GetComponent<Lent>()->isActiveAndEnabled());
}

TEST_P(TreeChangeTest, AComponentAddedInAnOnDisableLeavesTheOthersOfItsObjectTheirCalls) {
    GameObject* panel = nullptr;
    LoadScene("Notes", [&](platform::Scene&) {
        panel = GameObject::Create("Panel");
        GameObject* item = GameObject::Create("Item", panel);
        item->AddComponent<NoteLeaver>();
        // Enough components after it that adding one moves the object's list in memory.
        for (int i = 0; i < 6; ++i) GameObject::Create(Numbered("W", i), item)->AddComponent<Witness>();
        for (int i = 0; i < 6; ++i) item->AddComponent<Witness>();
    });
    Journal::entries.clear();
    End(panel, GetParam());
    const auto item = ComingsAndGoings("Item");
    const auto count = [&](const std::string& what) { return std::count(item.begin(), item.end(), what); };
    if (GetParam() == Ending::SwitchedOff) {
        // The note lands on an inactive object: it sleeps until the object wakes.
        EXPECT_EQ(count("disable@0"), 7) << ::testing::PrintToString(item);  // the leaver and its six witnesses
        EXPECT_EQ(count("awake@0"), 0) << ::testing::PrintToString(item);
    } else {
        // The note lands on a dying object that is still active: it wakes, and ends with it.
        EXPECT_EQ(count("disable@1"), 8) << ::testing::PrintToString(item);
        EXPECT_EQ(count("destroy@1"), 7) << ::testing::PrintToString(item);  // the leaver notes no destroy
        EXPECT_EQ(count("awake@1"), 1) << ::testing::PrintToString(item);
        EXPECT_EQ(count("enable@1"), 1) << ::testing::PrintToString(item);
    }
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(ComingsAndGoings(Numbered("W", i)).empty()) << i;
}

INSTANTIATE_TEST_SUITE_P(Endings, TreeChangeTest, ::testing::Values(Ending::SwitchedOff, Ending::Destroyed),
                         [](const auto& info) { return info.param == Ending::SwitchedOff ? "SwitchedOff" : "Destroyed"; });

// Makes an object in the scene that is ending when it is destroyed, as a farewell effect would.
class Farewell : public platform::Component {
public:
    void OnDestroy() override {
        for (int i = 0; i < 8; ++i) GameObject::Create(Numbered("Echo", i))->AddComponent<Witness>();
    }
};

TEST_F(EngineTest, ObjectsMadeWhileASceneEndsEndWithIt) {
    LoadScene("First", [](platform::Scene&) {
        GameObject::Create("Leaving")->AddComponent<Farewell>();
        GameObject::Create("Other")->AddComponent<Witness>();
    });
    platform::SceneManager::Register("Second", [](platform::Scene&) { GameObject::Create("Arrived"); });
    Journal::entries.clear();
    platform::SceneManager::LoadNow("Second");
    EXPECT_EQ(ComingsAndGoings("Other"), (std::vector<std::string>{"disable@0", "destroy@0"}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ComingsAndGoings(Numbered("Echo", i)),
                  (std::vector<std::string>{"awake@0", "enable@0", "disable@0", "destroy@0"}))
            << i;
    EXPECT_EQ(GameObject::Find("Echo0"), nullptr) << "made in the scene that ended, it ended with it";
    EXPECT_NE(GameObject::Find("Arrived"), nullptr);
}

}  // namespace
