// Android's network services: the Java side through the bridge that JNI_OnLoad installed
// before the game's thread started, real pings.
#include "platform/sdk/PlatformServices.h"

#include "platform/android/AndroidNetwork.h"
#include "platform/android/JavaHttpClient.h"
#include "platform/sdk/Sdk.h"

namespace platform {

std::shared_ptr<HttpClient> ShippedHttpClient() { return std::make_shared<JavaHttpClient>(Sdk::android()); }

std::shared_ptr<NetworkService> ShippedNetwork() { return std::make_shared<AndroidNetwork>(Sdk::android()); }

}  // namespace platform
