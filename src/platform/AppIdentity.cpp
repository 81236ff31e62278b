/*
 * Keeps two strings for the whole process behind one mutex; the getters return copies made under
 * the lock, so no caller holds a reference to a string that Set may be replacing.
 */
#include "platform/AppIdentity.h"

#include <mutex>

namespace platform {
namespace {

struct Identity {
    std::mutex mutex;
    std::string appId, iconAsset;
};

Identity& TheIdentity() {
    static Identity identity;
    return identity;
}

}  // namespace

void AppIdentity::Set(std::string appId, std::string iconAsset) {
    std::lock_guard lock(TheIdentity().mutex);
    TheIdentity().appId = std::move(appId);
    TheIdentity().iconAsset = std::move(iconAsset);
}

std::string AppIdentity::appId() {
    std::lock_guard lock(TheIdentity().mutex);
    return TheIdentity().appId;
}

std::string AppIdentity::iconAsset() {
    std::lock_guard lock(TheIdentity().mutex);
    return TheIdentity().iconAsset;
}

}  // namespace platform
