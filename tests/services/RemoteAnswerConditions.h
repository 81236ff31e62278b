#pragma once
// The network conditions in which the remote configuration gets no usable answer, shared by
// the desktop client's tests and the Android client's bridge tests: both must end each of
// them the same way.
#include <chrono>
#include <string>
#include <vector>

#include "services/LoopbackHttpServer.h"

namespace lacquerly::servicestest {

// One network condition: what the server does (or that it is down) and the time limit.
struct Condition {
    const char* what;
    bool serverDown = false;
    LoopbackHttpServer::Reply reply;
    double timeLimitSeconds = 5.0;
};

inline const std::string kPadding(5000, 'x');

// Every condition in which no usable answer arrives (with an answer limit of 1024 bytes).
inline const std::vector<Condition> kNoAnswer = {
    {"server down", true, {}},
    {"status 500", false, {500, R"({"Ads_Enable": true})"}},
    {"status 404", false, {404, R"({"Ads_Enable": true})"}},
    {"slow past the time limit", false, {200, R"({"Ads_Enable": true})", std::chrono::milliseconds(3000)}, 0.3},
    {"garbage body", false, {200, "<html>not json"}},
    {"truncated JSON", false, {200, R"({"Ads_Enable": tr)"}},
    {"JSON array", false, {200, "[true]"}},
    {"JSON text", false, {200, R"("Ads_Enable")"}},
    {"nested object", false, {200, R"({"Ads_Enable": true, "more": {"a": 1}})"}},
    {"null value", false, {200, R"({"Ads_Enable": null})"}},
    {"Ads_Enable of the wrong type", false, {200, R"({"Ads_Enable": "true"})"}},
    {"oversized body", false, {200, R"({"Ads_Enable": true, "padding": ")" + kPadding + "\"}"}},
};

}  // namespace lacquerly::servicestest
