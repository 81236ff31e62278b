/*
 * Makes a Java request object, starts it and asks for its state in short waits, then reads status,
 * error and body from it. Every way out of the wait other than "done" cancels the Java request
 * first.
 */
#include "platform/android/JavaHttpClient.h"

#include <chrono>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

// How long one wait on the Java side lasts before a cancel and the time limit are looked at.
constexpr int kStepMs = 50;

// Clamps to what a Java int parameter holds: 3000000000 becomes INT_MAX and -5 becomes 0.
int ToJavaInt(long long value) { return value > INT_MAX ? INT_MAX : value < 0 ? 0 : static_cast<int>(value); }

}  // namespace

HttpResult JavaHttpClient::Get(const HttpRequest& request) {
    HttpResult result;
    if (!bridge_) {
        result.error = "there is no Android bridge";
        return result;
    }
    // A limit above INT_MAX is sent as 0, the same value as a maxBytes of 0, not as a clamped
    // INT_MAX.
    const long long mostBytes = request.maxBytes == 0 ? 0 : static_cast<long long>(request.maxBytes);
    JavaObjectPtr fetch = bridge_->NewObject(
        kFetchClass, {request.url, ToJavaInt(request.timeLimitMs), mostBytes > INT_MAX ? 0 : ToJavaInt(mostBytes)});
    if (!fetch) {
        result.error = "the Java side could not make the request";
        return result;
    }
    bridge_->CallVoid(fetch, "start", {});
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeLimitMs);
    for (;;) {
        const std::string state = bridge_->StringValue(bridge_->CallObject(fetch, "awaitOutcome", {kStepMs}));
        if (state == "done") break;
        // A failed bridge call reads as empty text and ends here instead of looping until the time
        // limit.
        if (state != "running") {
            bridge_->CallVoid(fetch, "cancel", {});
            result.error = "the Java side failed while waiting for the answer";
            return result;
        }
        if (request.cancel && request.cancel->load()) {
            bridge_->CallVoid(fetch, "cancel", {});
            result.error = "cancelled";
            return result;
        }
        // Looked at after the state, so an answer that arrives during the last step still counts.
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            bridge_->CallVoid(fetch, "cancel", {});
            result.error = "no answer within " + std::to_string(request.timeLimitMs) + " ms";
            return result;
        }
    }
    // Text without a number parses as 0, which the check against 200 below turns into an error.
    result.httpStatus = std::strtol(bridge_->StringValue(bridge_->CallObject(fetch, "status", {})).c_str(), nullptr, 10);
    result.error = bridge_->StringValue(bridge_->CallObject(fetch, "error", {}));
    // The Java side's own error text wins over the bare status.
    if (result.error.empty() && result.httpStatus != 200)
        result.error = "the server answered with status " + std::to_string(result.httpStatus);
    result.ok = result.error.empty();
    if (result.ok) result.body = bridge_->StringValue(bridge_->CallObject(fetch, "body", {}));
    return result;
}

}  // namespace platform
