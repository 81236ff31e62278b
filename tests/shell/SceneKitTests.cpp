// The scene files' kit: wiring what an earlier step built, found by its path.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "scenes/ShellLayout.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// Checks that ChildComponent turns a slash-separated path below a parent into the component there,
// and that a missing parent, object or component gives nullptr and a logged error naming both path
// and parent.
class SceneKitTest : public EngineTest {};

TEST_F(SceneKitTest, AChildComponentIsFoundByItsPathOrIsAnErrorNamingThePath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("Menu", canvas);
    auto* reset = GameObject::Create("ButtonReset", menu)->AddComponent<platform::Button>();
    const struct {
        const char* what;
        GameObject* parent;
        const char* path;
        const char* error;  // nullptr: found, no error
    } cases[] = {
        {"found", canvas, "Menu/ButtonReset", nullptr},
        {"no such object", canvas, "Menu/ButtonRest", "Scene: no \"Menu/ButtonRest\" below \"Canvas\""},
        {"no parent", nullptr, "Menu/ButtonReset", "Scene: no \"Menu/ButtonReset\" below \"nothing\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error logged by the case before would still be in the capture and fail
        // or satisfy this one.
        platform::Log::ClearCapture();
        platform::Button* found = scenes::ChildComponent<platform::Button>(c.parent, c.path);
        EXPECT_EQ(found, c.error ? nullptr : reset);
        // Works both ways: a successful search must log no error at all, a failed one must log
        // one.
        EXPECT_EQ(platform::Log::ContainsSubstring("ERROR: "), c.error != nullptr)
            << ::testing::PrintToString(platform::Log::Lines());
        if (c.error) {
            EXPECT_TRUE(platform::Log::ContainsSubstring(c.error)) << ::testing::PrintToString(platform::Log::Lines());
        }
    }
    platform::Log::ClearCapture();
    // The path is right here, but the object was given only a Button, so asking for an Image fails
    // with a message of its own.
    EXPECT_EQ(scenes::ChildComponent<platform::Image>(canvas, "Menu/ButtonReset"), nullptr);
    EXPECT_TRUE(platform::Log::ContainsSubstring(
        "ERROR: Scene: \"Menu/ButtonReset\" below \"Canvas\" lacks the component it is wired by"))
        << ::testing::PrintToString(platform::Log::Lines());
}

}  // namespace
}  // namespace lacquerly
