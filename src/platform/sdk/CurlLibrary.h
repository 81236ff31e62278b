#pragma once
// libcurl, linked by the desktop build (CMake finds it as a package): the game's one HTTP
// client. A download that fails (libcurl does not start, no connection, a time-out, a bad
// status) says why, and the remote configuration falls back to its cached or default values.
#include <atomic>
#include <cstddef>
#include <string>

namespace platform {

class CurlLibrary {
public:
    struct Result {
        bool ok = false;        // a complete answer with HTTP status 200
        long httpStatus = 0;
        std::string body;
        std::string error;      // why not ok, for the log
    };

    struct Request {
        std::string url;
        long timeLimitMs = 5000;     // the whole transfer, connection included
        std::size_t maxBytes = 0;    // a longer body aborts the transfer
        const std::atomic<bool>* cancel = nullptr;  // polled during the transfer; true aborts it
    };

    // Loads the library the first time; false (and the reason) when it is not there.
    static bool Available(std::string* why = nullptr);
    // A blocking GET over http or https. Safe to call from any thread.
    static Result Get(const Request& request);
};

}  // namespace platform
