#pragma once
// Android's HTTP client: the Java side's HttpURLConnection (com.lacquerly.game.RemoteConfigFetch)
// through the bridge, since the NDK has no HTTP library. The request runs on a Java thread
// of its own (Android refuses network use on the UI thread); the caller's thread, the remote
// configuration's worker, waits for it in short steps, so that a cancel or the time limit
// ends the wait within one step whatever the Java side does.
//
// Rules: those of HttpClient. Without a bridge, or when the Java side fails, the request
// fails with the reason; nothing is thrown.
#include <memory>

#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/HttpClient.h"

namespace platform {

class JavaHttpClient final : public HttpClient {
public:
    static constexpr const char* kFetchClass = "com.lacquerly.game.RemoteConfigFetch";

    explicit JavaHttpClient(std::shared_ptr<AndroidBridge> bridge) : bridge_(std::move(bridge)) {}
    HttpResult Get(const HttpRequest& request) override;

private:
    std::shared_ptr<AndroidBridge> bridge_;
};

}  // namespace platform
