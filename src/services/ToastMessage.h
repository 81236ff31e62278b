#pragma once
// Shows a short Android toast with a given text. Does nothing where there is no Android
// bridge, that is, anywhere but on Android.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/sdk/AndroidBridge.h"

namespace lacquerly {

class ToastMessage : public platform::Component {
public:
    static inline platform::Ref<ToastMessage> Instance;  // set when the component starts
    std::string toastString;                             // the text of the last request
    platform::JavaObjectPtr currentActivity;             // the host activity at the last request

    void Start() override;

    void ShowToastMessage(const std::string& text);

private:
    void showToastOnUiThread(platform::AndroidBridge& bridge, const std::string& text);
};

}  // namespace lacquerly
