#include "showcase/Share.h"

#include <memory>

#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/sdk/Sdk.h"

namespace lacquerly {
namespace {

using platform::AndroidBridge;
using platform::JavaObjectPtr;

constexpr const char* kIntent = "android.content.Intent";

// A gallery utility with the host activity as its context; empty (logged) when the
// Android side has none.
JavaObjectPtr GalleryUtility(AndroidBridge& bridge, const JavaObjectPtr& activity) {
    JavaObjectPtr utility = bridge.CallStaticObject(Share::galleryUtilityClass, "CreateInstance", {});
    if (!utility) {
        platform::Log::Warning("Share: no gallery utility " + Share::galleryUtilityClass);
        return nullptr;
    }
    bridge.CallVoid(utility, "setContext", {activity});
    return utility;
}

}  // namespace

bool Share::CanShare() { return platform::Sdk::android() != nullptr; }

void Share::ShareScreenshot(const std::string& destination) { ShareFile(destination, "image/png"); }

void Share::ShareFile(const std::string& destination, const std::string& mimeType) {
    std::shared_ptr<AndroidBridge> bridge = platform::Sdk::android();
    if (!bridge) return;  // not on Android
    JavaObjectPtr activity = bridge->CurrentActivity();
    JavaObjectPtr intent = bridge->NewObject(kIntent, {});
    bridge->CallObject(intent, "setAction", {bridge->GetStaticObject(kIntent, "ACTION_SEND")});
    // A content address from our own file provider, readable by the receiving app only
    // through the grant: current Android refuses file:// addresses, which would also
    // expose the private folder's path.
    JavaObjectPtr file = bridge->NewObject("java.io.File", {destination});
    JavaObjectPtr uri = bridge->CallStaticObject("androidx.core.content.FileProvider", "getUriForFile",
                                                 {activity, fileProviderAuthority, file});
    bridge->CallObject(intent, "putExtra", {bridge->GetStaticObject(kIntent, "EXTRA_STREAM"), uri});
    bridge->CallObject(intent, "addFlags", {bridge->GetStaticInt(kIntent, "FLAG_GRANT_READ_URI_PERMISSION")});
    bridge->CallObject(intent, "putExtra", {bridge->GetStaticObject(kIntent, "EXTRA_TEXT"), std::string(kShareText)});
    bridge->CallObject(intent, "putExtra",
                       {bridge->GetStaticObject(kIntent, "EXTRA_SUBJECT"), std::string(kShareSubject)});
    bridge->CallObject(intent, "setType", {mimeType});
    JavaObjectPtr chooser = bridge->CallStaticObject(kIntent, "createChooser", {intent, std::string(kChooserTitle)});
    bridge->CallVoid(activity, "startActivity", {chooser});
}

std::string Share::ReturnGalleryFolder() {
    std::shared_ptr<AndroidBridge> bridge = platform::Sdk::android();
    if (!bridge) return platform::Gallery::PicturesFolder();
    JavaObjectPtr utility = GalleryUtility(*bridge, bridge->CurrentActivity());
    if (!utility) return "";
    return bridge->StringValue(bridge->CallObject(utility, "returnGalleryFolder", {}));
}

void Share::RefreshGalleryFolder(const std::string& path) {
    std::shared_ptr<AndroidBridge> bridge = platform::Sdk::android();
    if (!bridge) return;  // a desktop file manager sees new files by itself
    JavaObjectPtr activity = bridge->CurrentActivity();
    JavaObjectPtr utility = GalleryUtility(*bridge, activity);
    if (!utility) return;
    // The task keeps its own references: it runs later, on the UI thread.
    bridge->RunOnUiThread(activity, [bridge, utility, path] { bridge->CallVoid(utility, "RefreshGallery", {path}); });
}

}  // namespace lacquerly
