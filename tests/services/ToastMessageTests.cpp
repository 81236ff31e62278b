// The toast: nothing without an Android bridge, and the exact Java call sequence on the
// UI thread with one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/ServicesTestSupport.h"
#include "services/ToastMessage.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::GameObject;
using platform::JavaArg;
using platform::JavaArgs;
using platform::JavaObjectPtr;

// A Java object known by a name, as the recording bridge hands them out.
class NamedObject : public platform::JavaObject {
public:
    // In the initialiser the outer name is the member and the inner one the parameter. The
    // parameter is taken by value, so moving from it leaves the caller's string alone.
    explicit NamedObject(std::string name) : name(std::move(name)) {}
    const std::string name;
};

// Records every call; UI-thread tasks wait until the test runs them on a thread of its own.
class RecordingBridge : public platform::AndroidBridge {
public:
    // Tests read and clear this without the lock. That holds because the only other thread that
    // writes to it is joined before RunUiTasks returns.
    std::vector<std::string> calls;
    std::vector<std::function<void()>> uiTasks;

    JavaObjectPtr CurrentActivity() override { return Make("currentActivity", "activity"); }
    // The task is only stored here, so a test can look at the state between the request and the UI
    // thread's turn, and can even destroy the component in that gap.
    void RunOnUiThread(const JavaObjectPtr& activity, std::function<void()> task) override {
        Note("runOnUiThread " + Name(activity));
        uiTasks.push_back(std::move(task));
    }
    JavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) override {
        return Make("new " + className + Args(args), "string");
    }
    JavaObjectPtr CallObject(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) override {
        return Make(Name(target) + "." + method + Args(args), "context");
    }
    void CallVoid(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) override {
        Note(Name(target) + "." + method + Args(args));
    }
    JavaObjectPtr CallStaticObject(const std::string& className, const std::string& method,
                                   const JavaArgs& args) override {
        return Make(className + "." + method + Args(args), "toast");
    }
    void CallStaticVoid(const std::string& className, const std::string& method, const JavaArgs& args) override {
        Note(className + "." + method + Args(args));
    }
    // The value returned here comes back as the last argument of the recorded makeText call, which
    // is how the test knows that the duration was read from the field.
    int GetStaticInt(const std::string& className, const std::string& field) override {
        Note(className + "." + field);
        return 0;  // Toast.LENGTH_SHORT
    }

    // Runs the posted tasks on one other thread, as Android's UI thread would.
    void RunUiTasks() {
        // The join has to come before the clear, because the thread walks uiTasks by reference.
        // For the same reason a task must not post another one: push_back could move the vector
        // under the loop.
        std::thread ui([this] {
            for (auto& task : uiTasks) task();
        });
        ui.join();
        uiTasks.clear();
    }

private:
    void Note(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back(call);
    }
    // One counter numbers the objects of every kind, and only calls that hand out an object
    // advance it. An activity, a context, a string and a toast made in that order become
    // activity#1, context#2, string#3 and toast#4, so each later line shows exactly which object
    // was passed.
    JavaObjectPtr Make(const std::string& call, const std::string& kind) {
        Note(call);
        return std::make_shared<NamedObject>(kind + "#" + std::to_string(++made_));
    }
    // The cast gives null both for an empty pointer and for an object that this bridge did not
    // make, so either one is recorded as "null" instead of crashing the test.
    static std::string Name(const JavaObjectPtr& object) {
        auto* named = dynamic_cast<NamedObject*>(object.get());
        return named ? named->name : "null";
    }
    // Strings are quoted and numbers are not, so the text "0" and the integer 0 give different
    // lines. The separator is added once the text is longer than its opening bracket: a context, a
    // string and 0 become (context#2, string#3, 0).
    static std::string Args(const JavaArgs& args) {
        std::string text = "(";
        for (const JavaArg& arg : args) {
            if (text.size() > 1) text += ", ";
            if (auto* i = std::get_if<int>(&arg)) text += std::to_string(*i);
            if (auto* s = std::get_if<std::string>(&arg)) text += '"' + *s + '"';
            if (auto* o = std::get_if<JavaObjectPtr>(&arg)) text += Name(*o);
        }
        return text + ")";
    }

    std::mutex mutex_;
    int made_ = 0;
};

class ToastMessageTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        LoadScene("Toast", [](platform::Scene&) { GameObject::Create("Toast")->AddComponent<ToastMessage>(); });
        Frames(1);
        toast = ToastMessage::Instance.get();
        ASSERT_NE(toast, nullptr) << "the instance is set when the component starts";
    }
    // Not owned: the component belongs to its game object, so this pointer must not be used after
    // a test destroys that object.
    ToastMessage* toast = nullptr;
};

TEST_F(ToastMessageTest, OffAndroidItChangesAndLogsNothing) {
    // Loading the scene may have logged lines of its own. They are dropped so that the empty log
    // below speaks of the toast call alone.
    platform::Log::ClearCapture();
    toast->ShowToastMessage("Saved");
    EXPECT_TRUE(platform::Log::Lines().empty());
    EXPECT_TRUE(toast->toastString.empty());
    EXPECT_FALSE(toast->currentActivity);
}

TEST_F(ToastMessageTest, OnAndroidItMakesAndShowsAShortToastOnTheUiThread) {
    auto bridge = std::make_shared<RecordingBridge>();
    platform::Sdk::SetAndroid(bridge);
    toast->ShowToastMessage("Picture saved");
    // Only the activity lookup and the post happen on the caller's thread; everything that builds
    // the toast must be missing from the list at this point.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"currentActivity", "runOnUiThread activity#1"}));
    EXPECT_EQ(toast->toastString, "Picture saved");
    EXPECT_TRUE(toast->currentActivity);
    EXPECT_FALSE(platform::Log::Contains("Running on UI thread")) << "the rest waits for the UI thread";

    // This empties the list of calls but not the object counter, which is why the context made
    // next is number 2.
    bridge->calls.clear();
    bridge->RunUiTasks();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                                 "activity#1.getApplicationContext()",
                                 "new java.lang.String(\"Picture saved\")",
                                 "android.widget.Toast.LENGTH_SHORT",
                                 "android.widget.Toast.makeText(context#2, string#3, 0)",
                                 "toast#4.show()",
                             }));
    EXPECT_TRUE(platform::Log::Contains("Running on UI thread"));
}

// The component is destroyed before either task runs, so a task can't read the text from
// toastString; it has to carry its own copy. Reading the shared field would also give "second"
// twice.
TEST_F(ToastMessageTest, EachPostedTaskShowsTheTextOfItsOwnRequest) {
    auto bridge = std::make_shared<RecordingBridge>();
    platform::Sdk::SetAndroid(bridge);
    toast->ShowToastMessage("first");
    toast->ShowToastMessage("second");
    GameObject::Destroy(&toast->gameObject());
    Frames(1);  // the component is gone before the UI thread runs
    bridge->calls.clear();
    bridge->RunUiTasks();
    // Only the string constructions are compared, since they carry the text of each request and
    // the order in which the tasks ran.
    std::vector<std::string> texts;
    for (const std::string& call : bridge->calls)
        if (call.rfind("new java.lang.String", 0) == 0) texts.push_back(call);
    EXPECT_EQ(texts, (std::vector<std::string>{"new java.lang.String(\"first\")", "new java.lang.String(\"second\")"}));
}

}  // namespace
}  // namespace lacquerly
