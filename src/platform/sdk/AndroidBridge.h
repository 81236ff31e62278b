#pragma once
// The bridge to the Java side of the Android build: Java classes and objects by name, the
// host activity, and the activity's UI thread. Implemented with JNI in the Android build;
// there is no bridge anywhere else (Sdk::android() is empty), so Android-only operations
// find none and do nothing.
//
// Rules:
// - Class names are package-qualified with dots ("android.widget.Toast").
// - A std::string argument reaches Java as a java.lang.String, an int as an int, an empty
//   JavaObjectPtr as null (it fits any object parameter).
// - Of a method's overloads the bridge calls the one Java would choose for the arguments'
//   run-time classes: the most specific one that takes them all. No fit, or two equally
//   specific fits, is logged and calls nothing.
// - Java exceptions are caught by the bridge, logged, and give an empty object.
// - RunOnUiThread returns at once; `task` runs later on the Android UI thread and may use
//   the bridge and the log, nothing else of the game.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A reference to a Java object, held as long as the handle lives.
class JavaObject {
public:
    virtual ~JavaObject() = default;
};
using JavaObjectPtr = std::shared_ptr<JavaObject>;

using JavaArg = std::variant<int, std::string, JavaObjectPtr>;
using JavaArgs = std::vector<JavaArg>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // The host activity: the static field "currentActivity" of the engine's player class.
    virtual JavaObjectPtr CurrentActivity() = 0;
    // Posts `task` through the activity's "runOnUiThread".
    virtual void RunOnUiThread(const JavaObjectPtr& activity, std::function<void()> task) = 0;

    virtual JavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) = 0;
    virtual JavaObjectPtr CallObject(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) = 0;
    virtual void CallVoid(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) = 0;
    virtual JavaObjectPtr CallStaticObject(const std::string& className, const std::string& method,
                                           const JavaArgs& args) = 0;
    virtual void CallStaticVoid(const std::string& className, const std::string& method, const JavaArgs& args) = 0;
    virtual int GetStaticInt(const std::string& className, const std::string& field) = 0;
    // A static object field, such as the String constant "EXTRA_STREAM" of
    // "android.content.Intent"; empty when the field is missing or null.
    virtual JavaObjectPtr GetStaticObject(const std::string& /*className*/, const std::string& /*field*/) {
        return nullptr;
    }
    // The text of a java.lang.String, such as a method's result; "" for an empty handle or
    // an object of another class.
    virtual std::string StringValue(const JavaObjectPtr& /*string*/) { return {}; }
};

}  // namespace platform
