#pragma once
// The network as the game sees it: whether the system has a network at all, and pings.
//
// Rules:
// - A ping is started by StartPing and measured in the background: isDone() and time()
//   never block, so the frame goes on while the answer is awaited.
// - time() is the reply time in milliseconds once a reply came, and -1 before that and
//   for a ping that ended without a reply (no address, the system forbids pings, ...).
// - A ping that cannot be sent at all is done at once, with time -1.
// - Dropping a ping stops it; nothing of it outlives its last reference.
#include <memory>
#include <string>

namespace platform {

class Ping {
public:
    virtual ~Ping() = default;
    virtual bool isDone() const = 0;
    virtual int time() const = 0;
    virtual const std::string& ip() const = 0;
};

class NetworkService {
public:
    virtual ~NetworkService() = default;
    // Whether the system reports any network it could reach the internet through.
    virtual bool internetReachable() = 0;
    virtual std::shared_ptr<Ping> StartPing(const std::string& address) = 0;
};

}  // namespace platform
