#pragma once
// libcurl, linked by the desktop build (CMake finds it as a package): the desktop's HTTP
// client. A download that fails (libcurl does not start, no connection, a time-out, a bad
// status) says why, and the remote configuration falls back to its cached or default values.
// Desktop only: the Android library has no libcurl (its client is JavaHttpClient).
#include <string>

#include "platform/sdk/HttpClient.h"

namespace platform {

class CurlLibrary final : public HttpClient {
public:
    // Loads the library the first time; false (and the reason) when it is not there.
    static bool Available(std::string* why = nullptr);

    void Prepare() override { Available(); }
    // A blocking GET over http or https. Safe to call from any thread.
    HttpResult Get(const HttpRequest& request) override;
};

}  // namespace platform
