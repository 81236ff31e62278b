// The desktop's network services: libcurl for HTTP, the system's interfaces and real pings.
#include "platform/sdk/PlatformServices.h"

#include "platform/desktop/CurlLibrary.h"
#include "platform/desktop/DesktopNetwork.h"

namespace platform {

std::shared_ptr<HttpClient> ShippedHttpClient() { return std::make_shared<CurlLibrary>(); }

std::shared_ptr<NetworkService> ShippedNetwork() { return std::make_shared<DesktopNetwork>(); }

}  // namespace platform
