/*
 * Fetches a URL through libcurl with a blocking call and turns every outcome into an HttpResult:
 * either a body with ok set, or a reason in error. Each call makes its own easy handle and its own
 * Transfer, which Configure hands to the two callbacks, so calls share only the result of the
 * global set-up. Receive gathers the body and enforces the size limit, while Progress watches the
 * caller's cancel flag. Started must have succeeded before a handle is made.
 */
#include "platform/desktop/CurlLibrary.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

// libcurl's global set-up is not thread-safe in older versions: done once, before any transfer.
struct Start {
    bool ok = false;
    std::string why;
};

// The outcome is kept for the life of the process, so a failed start is not tried again and each
// later call gets the same reason.
const Start& Started() {
    static std::once_flag once;
    static Start start;
    std::call_once(once, [] {
        start.ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!start.ok) start.why = "libcurl did not start";
    });
    return start;
}

struct Transfer {
    const HttpRequest* request = nullptr;
    std::string body;
    bool tooLarge = false;
};

// Returning anything but the number of bytes offered makes libcurl abort. With maxBytes 1000 and
// 900 bytes held, a chunk of 200 is refused whole, while one of 100 still fits; maxBytes 0 means
// no limit.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->request->maxBytes && transfer->body.size() + bytes > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Any non-zero return ends the transfer. A request without a cancel flag runs until it finishes or
// times out.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::atomic<bool>* cancel = transfer->request->cancel;
    return cancel && cancel->load() ? 1 : 0;
}

void Configure(CURL* curl, Transfer& transfer) {
    const HttpRequest& request = *transfer.request;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web: no file:, ftp: or others from a configured URL or a redirect.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // The first limit covers the whole transfer, redirects included; connecting gets no extra time
    // on top of it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeLimitMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeLimitMs);
    // Signals cannot carry time-outs across threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress reports are off by default, and without this line Progress would not run and a
    // cancel would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

bool CurlLibrary::Available(std::string* why) {
    const Start& start = Started();
    if (!start.ok && why) *why = start.why;
    return start.ok;
}

HttpResult CurlLibrary::Get(const HttpRequest& request) {
    HttpResult result;
    const Start& start = Started();
    if (!start.ok) {
        result.error = start.why;
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "libcurl could not make a transfer";
        return result;
    }
    Transfer transfer{&request, {}, false};
    Configure(curl, transfer);
    CURLcode code = curl_easy_perform(curl);
    // The status has to be read before the clean-up, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_easy_cleanup(curl);

    // Tested first, because the abort in Receive also leaves an error code, whose text would hide
    // the real reason.
    if (transfer.tooLarge) {
        result.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.httpStatus != 200) {
        result.error = "the server answered with status " + std::to_string(result.httpStatus);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace platform
