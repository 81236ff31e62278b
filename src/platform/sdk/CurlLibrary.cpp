/*
 * Downloads documents with a libcurl opened at run time, so a missing library ends in an error
 * text. The first use of either public function loads the library, binds its entry points and
 * starts it, once for the whole run, and keeps the outcome in a shared table. Each download has
 * its own curl handle and a Transfer on the caller's stack, which both callbacks reach through a
 * user pointer.
 */
#include "platform/sdk/CurlLibrary.h"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <SDL_loadso.h>

#include <mutex>

namespace engine {
namespace {

// The few entry points the game uses.
struct Api {
    // decltype only takes the type from curl's header, so the pointers match the declared
    // signatures without a link-time reference.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    // Set last, once every entry point is bound and curl_global_init has succeeded; until then
    // pointers may be null.
    bool loaded = false;
    std::string why;
};

constexpr const char* kLibraryNames[] = {
#if defined(_WIN32)
    "libcurl.dll", "libcurl-x64.dll",
#elif defined(__APPLE__)
    "libcurl.4.dylib", "libcurl.dylib",
#else
    "libcurl.so.4", "libcurl.so", "libcurl-gnutls.so.4",
#endif
};

template <class Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    // A missing symbol leaves fn null, and the && chain in LoadApi stops there, so later pointers
    // stay null too.
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    return fn != nullptr;
}

Api LoadApi() {
    Api api;
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        api.why = "libcurl is not installed";
        return api;
    }
    // The library stays loaded for the rest of the run: worker threads may still be inside it.
    bool bound = Bind(library, "curl_global_init", api.global_init) && Bind(library, "curl_easy_init", api.easy_init) &&
                 Bind(library, "curl_easy_setopt", api.easy_setopt) &&
                 Bind(library, "curl_easy_perform", api.easy_perform) &&
                 Bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
                 Bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
                 Bind(library, "curl_easy_strerror", api.easy_strerror);
    if (!bound) {
        api.why = "libcurl lacks an entry point the game needs";
        return api;
    }
    // Not thread-safe in older versions: done once, before any transfer.
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        api.why = "libcurl did not start";
        return api;
    }
    api.loaded = true;
    return api;
}

const Api& TheApi() {
    // Threads that arrive during the load wait in call_once; afterwards the table is not written
    // again, so reading it needs no lock. A failed load is not retried.
    static std::once_flag once;
    static Api api;
    std::call_once(once, [] { api = LoadApi(); });
    return api;
}

struct Transfer {
    const CurlLibrary::Request* request = nullptr;
    std::string body;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before the append, so the body never exceeds the limit: with maxBytes 65536 and
    // 60000 bytes held, a chunk of 6000 is refused, one of 5536 still fits. A limit of 0 turns the
    // check off.
    if (transfer->request->maxBytes && transfer->body.size() + bytes > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::atomic<bool>* cancel = transfer->request->cancel;
    // A non-zero return makes curl abort the transfer; a null cancel pointer means it cannot be
    // cancelled.
    return cancel && cancel->load() ? 1 : 0;
}

void Configure(const Api& api, CURL* curl, Transfer& transfer) {
    const CurlLibrary::Request& request = *transfer.request;
    api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web: no file:, ftp: or others from a configured URL or a redirect.
#if LIBCURL_VERSION_NUM >= 0x075500
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    api.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // easy_setopt is variadic and converts nothing, so numeric options must be passed as long,
    // hence the L suffixes.
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeLimitMs);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeLimitMs);
    // Signals cannot carry time-outs across threads.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress reporting is off by default; without this line Progress would not be called and
    // cancel would have no effect.
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

bool CurlLibrary::Available(std::string* why) {
    const Api& api = TheApi();
    if (!api.loaded && why) *why = api.why;
    return api.loaded;
}

CurlLibrary::Result CurlLibrary::Get(const Request& request) {
    Result result;
    const Api& api = TheApi();
    if (!api.loaded) {
        result.error = api.why;
        return result;
    }
    CURL* curl = api.easy_init();
    if (!curl) {
        result.error = "libcurl could not make a transfer";
        return result;
    }
    Transfer transfer{&request, {}, false};
    Configure(api, curl, transfer);
    CURLcode code = api.easy_perform(curl);
    // Must precede the cleanup, which frees the handle. The status stays 0 when no response
    // arrived.
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    api.easy_cleanup(curl);

    // Tested first: the abort also makes code an error, whose general text would hide the size
    // limit.
    if (transfer.tooLarge) {
        result.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = api.easy_strerror(code);
    } else if (result.httpStatus != 200) {
        // Redirects have been followed by now, so this is the final answer's status; even a 204
        // fails, and the body is dropped.
        result.error = "the server answered with status " + std::to_string(result.httpStatus);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace engine
