#pragma once
// What this build ships for the network, made on first use by Sdk and HttpRemoteConfig.
// Exactly one implementation is compiled into a build: the desktop's
// (platform/desktop/PlatformServices.cpp: libcurl, the system's interfaces) or Android's
// (platform/android/PlatformServices.cpp: the Java side through the bridge). That is how
// the Android library carries no desktop-only library.
#include <memory>

#include "platform/sdk/HttpClient.h"
#include "platform/sdk/Network.h"

namespace platform {

std::shared_ptr<HttpClient> ShippedHttpClient();
std::shared_ptr<NetworkService> ShippedNetwork();

}  // namespace platform
