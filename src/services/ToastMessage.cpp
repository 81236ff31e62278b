#include "services/ToastMessage.h"

#include <memory>

#include "platform/Log.h"
#include "platform/sdk/Sdk.h"

namespace lacquerly {
namespace {

// Runs on the Android UI thread: it uses only the bridge, the log and its own copies.
void showToast(const std::shared_ptr<platform::AndroidBridge>& bridge, const platform::JavaObjectPtr& activity,
               const std::string& text) {
    platform::Log::Info("Running on UI thread");
    platform::JavaObjectPtr context = bridge->CallObject(activity, "getApplicationContext", {});
    platform::JavaObjectPtr javaText = bridge->NewObject("java.lang.String", {text});
    int lengthShort = bridge->GetStaticInt("android.widget.Toast", "LENGTH_SHORT");
    platform::JavaObjectPtr toast =
        bridge->CallStaticObject("android.widget.Toast", "makeText", {context, javaText, lengthShort});
    bridge->CallVoid(toast, "show", {});
}

}  // namespace

void ToastMessage::Start() { Instance = this; }

void ToastMessage::ShowToastMessage(const std::string& text) {
    std::shared_ptr<platform::AndroidBridge> bridge = platform::Sdk::android();
    if (!bridge) return;  // not on Android
    showToastOnUiThread(*bridge, text);
}

void ToastMessage::showToastOnUiThread(platform::AndroidBridge& bridge, const std::string& text) {
    currentActivity = bridge.CurrentActivity();
    toastString = text;
    if (!currentActivity) {
        platform::Log::Warning("ToastMessage: no current activity; the toast is not shown");
        return;
    }
    // The task keeps what it shows: a later request or the end of this component changes nothing for it.
    std::shared_ptr<platform::AndroidBridge> keep = platform::Sdk::android();
    bridge.RunOnUiThread(currentActivity, [keep, activity = currentActivity, text] { showToast(keep, activity, text); });
}

}  // namespace lacquerly
