#pragma once
// The game's one kind of HTTP request: a GET of a small document, made by the remote
// configuration on its worker thread. The desktop makes it with libcurl
// (platform/desktop/CurlLibrary.h), Android with the Java side's HttpURLConnection
// (platform/android/JavaHttpClient.h); PlatformServices.h gives this build's client.
//
// Rules:
// - Get blocks its caller until the answer, a failure, the time limit or `cancel`; it is
//   safe to call from any thread, several at once.
// - ok only for a complete answer with HTTP status 200 no larger than maxBytes (when set);
//   anything else says why in `error`, for the log.
// - Only http and https URLs are fetched (redirects included).
// - Prepare runs on the main thread before the first request's worker starts (a library
//   whose start-up is not thread-safe starts there).
#include <atomic>
#include <cstddef>
#include <string>

namespace platform {

struct HttpRequest {
    std::string url;
    long timeLimitMs = 5000;                    // the whole transfer, connection included
    std::size_t maxBytes = 0;                   // a longer body aborts the transfer; 0: no limit
    const std::atomic<bool>* cancel = nullptr;  // polled during the transfer; true aborts it
};

struct HttpResult {
    bool ok = false;
    long httpStatus = 0;
    std::string body;
    std::string error;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void Prepare() {}
    virtual HttpResult Get(const HttpRequest& request) = 0;
};

}  // namespace platform
