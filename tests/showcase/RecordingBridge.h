#pragma once
// An Android bridge that writes down every call as one line ("Class.method(args)", objects
// by the name they were made under) and answers the gallery utility's folder question with
// a folder of the test's choosing. Tasks for the UI thread wait until the test runs them.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/sdk/AndroidBridge.h"

namespace lacquerly::showcasetest {

class RecordingBridge : public platform::AndroidBridge {
public:
    // A Java object as this bridge hands it out: the call that made it, or a String's text.
    class Named : public platform::JavaObject {
    public:
        Named(std::string name, bool isString) : name(std::move(name)), isString(isString) {}
        const std::string name;
        const bool isString;
    };

    std::string galleryFolder;  // what "returnGalleryFolder" answers
    std::vector<std::function<void()>> uiTasks;

    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Runs the posted tasks on another thread, as Android's UI thread would.
    void RunUiTasks() {
        std::thread ui([this] {
            for (auto& task : uiTasks) task();
        });
        ui.join();
        uiTasks.clear();
    }

    platform::JavaObjectPtr CurrentActivity() override { return Make("activity"); }
    void RunOnUiThread(const platform::JavaObjectPtr& activity, std::function<void()> task) override {
        Note("runOnUiThread(" + Text(activity) + ")");
        uiTasks.push_back(std::move(task));
    }
    platform::JavaObjectPtr NewObject(const std::string& className, const platform::JavaArgs& args) override {
        return Make("new " + className + Args(args));
    }
    platform::JavaObjectPtr CallObject(const platform::JavaObjectPtr& target, const std::string& method,
                                       const platform::JavaArgs& args) override {
        const std::string call = Text(target) + "." + method + Args(args);
        if (method == "returnGalleryFolder") {
            Note(call);
            return std::make_shared<Named>(galleryFolder, true);
        }
        return Make(call);
    }
    void CallVoid(const platform::JavaObjectPtr& target, const std::string& method,
                  const platform::JavaArgs& args) override {
        Note(Text(target) + "." + method + Args(args));
    }
    platform::JavaObjectPtr CallStaticObject(const std::string& className, const std::string& method,
                                             const platform::JavaArgs& args) override {
        return Make(className + "." + method + Args(args));
    }
    void CallStaticVoid(const std::string& className, const std::string& method, const platform::JavaArgs& args) override {
        Note(className + "." + method + Args(args));
    }
    int GetStaticInt(const std::string& className, const std::string& field) override {
        Note(className + "." + field);
        return 0;
    }
    platform::JavaObjectPtr GetStaticObject(const std::string& className, const std::string& field) override {
        Note(className + "." + field);
        return std::make_shared<Named>(field, true);
    }
    std::string StringValue(const platform::JavaObjectPtr& string) override {
        auto* named = dynamic_cast<Named*>(string.get());
        return named && named->isString ? named->name : "";
    }

private:
    void Note(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }
    // Notes the call and returns an object named after it.
    platform::JavaObjectPtr Make(const std::string& call) {
        Note(call);
        return std::make_shared<Named>(call, false);
    }
    static std::string Text(const platform::JavaObjectPtr& object) {
        auto* named = dynamic_cast<Named*>(object.get());
        if (!named) return "null";
        return named->isString ? "\"" + named->name + "\"" : "<" + named->name + ">";
    }
    static std::string Args(const platform::JavaArgs& args) {
        std::string out = "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) out += ", ";
            if (const int* n = std::get_if<int>(&args[i])) out += std::to_string(*n);
            else if (const std::string* s = std::get_if<std::string>(&args[i])) out += "'" + *s + "'";
            else out += Text(std::get<platform::JavaObjectPtr>(args[i]));
        }
        return out + ")";
    }

    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace lacquerly::showcasetest
