/*
 * Answers HTTP requests with a preset reply so that client code can be tested without a real
 * network. The constructor starts the thread running Serve only if the socket listens; Serve
 * accepts a connection and passes it to Answer, which reads the head, counts the request, copies
 * the reply, waits in Pause and sends. mutex_ guards reply_ and also pairs stop_ with stopped_, so
 * the destructor can wake a waiting Pause before it joins.
 */
#include "services/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lacquerly::servicestest {
namespace {

int ListenOnLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one, so it must
    // follow bind.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client hung up (an oversized answer is aborted by it)
        sent += static_cast<std::size_t>(n);
    }
}

// Reads the request head; gives up after a second or 16 KiB.
void ReadRequestHead(int fd) {
    std::string head;
    char buffer[1024];
    // The whole text is searched each time, so a blank line split across two reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16 * 1024) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 1000) <= 0) return;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ListenOnLoopback(&port_);
    if (listenFd_ >= 0) thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // stop_ is atomic, yet it is set under the lock: otherwise the notification could fall
        // between Pause's check and its wait, and be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    // Join before closing, since Serve still polls listenFd_.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void LoopbackHttpServer::SetReply(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackHttpServer::UnusedUrl() {
    int port = 0;
    int fd = ListenOnLoopback(&port);
    if (fd >= 0) ::close(fd);  // the port was free a moment ago and nothing listens on it now
    return "http://127.0.0.1:" + std::to_string(port) + "/config.json";
}

void LoopbackHttpServer::Serve() {
    while (!stop_) {
        pollfd wait{listenFd_, POLLIN, 0};
        // stopped_ cannot wake poll, so the 20 ms limit bounds how long an idle Serve takes to see
        // stop_.
        if (::poll(&wait, 1, 20) <= 0) continue;
        int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::Answer(int connection) {
    ReadRequestHead(connection);
    // Counted before the delay, so a test can see the request while its answer is still pending.
    ++requests_;
    Reply reply;
    {
        // Copied so that the lock is released before Pause, which takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        reply = reply_;
    }
    if (!Pause(reply.delay)) return;
    SendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + reply.body);
}

bool LoopbackHttpServer::Pause(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for returns the predicate's value: true means stopped, false that the delay ran out.
    return !stopped_.wait_for(lock, delay, [this] { return stop_.load(); });
}

}  // namespace lacquerly::servicestest
