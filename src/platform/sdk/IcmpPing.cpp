/*
 * Measures the round trip to one IPv4 address with a single ICMP echo request. The constructor
 * sends the request and starts a worker thread, which waits for the matching reply, the time limit
 * or a byte in the wake pipe. Every way out ends in Finish, with the milliseconds or -1, and the
 * destructor wakes and joins the worker before it closes the pipe.
 */
#include "platform/sdk/IcmpPing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;
constexpr std::size_t kHeaderBytes = 8;
constexpr std::array<std::uint8_t, 8> kPayload = {'l', 'a', 'c', 'q', 'u', 'e', 'r', 'y'};

// Shared by all pings, so requests get different numbers until the 16-bit counter wraps from 65535
// to 0.
std::atomic<std::uint16_t> nextSequence{1};

// The internet checksum: the ones' complement of the ones' complement sum of 16-bit words.
std::uint16_t Checksum(const std::uint8_t* bytes, std::size_t length) {
    // Carries out of the low 16 bits are added back in: 0xffff + 0x0002 gives 0x10001, which folds
    // to 0x0002, and the complement 0xfffd is returned.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (length % 2) sum += static_cast<std::uint32_t>(bytes[length - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// The kernel of a datagram ICMP socket fills in the identifier and keeps other pings' replies away.
std::array<std::uint8_t, kHeaderBytes + kPayload.size()> EchoRequest(std::uint16_t sequence) {
    std::array<std::uint8_t, kHeaderBytes + kPayload.size()> packet{};
    packet[0] = kEchoRequest;
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence & 0xff);
    std::memcpy(packet.data() + kHeaderBytes, kPayload.data(), kPayload.size());
    // Summed only once the other fields are filled in and while the checksum bytes are still zero,
    // as the ICMP checksum requires.
    std::uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum & 0xff);
    return packet;
}

bool IsReplyTo(const std::uint8_t* bytes, ssize_t length, std::uint16_t sequence) {
    // Also rejects the -1 of a failed recv; the cast keeps the comparison signed, where -1 would
    // otherwise count as a huge length.
    if (length < static_cast<ssize_t>(kHeaderBytes)) return false;
    return bytes[0] == kEchoReply && (bytes[6] << 8 | bytes[7]) == sequence;
}

int OpenPingSocket() { return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP); }

}  // namespace

IcmpPing::IcmpPing(std::string address, Clock clock, std::chrono::milliseconds giveUpAfter)
    : address_(std::move(address)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      giveUpAfter_(giveUpAfter) {
    if (address_.empty()) {  // no probe address configured
        Finish(-1);
        return;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address_.c_str(), &target.sin_addr) != 1) {
        Log::Warning("Ping: \"" + address_ + "\" is not a numeric IPv4 address");
        Finish(-1);
        return;
    }
    int sock = OpenPingSocket();
    if (sock < 0) {
        Log::Info(std::string("Ping: this system does not allow pings (") + std::strerror(errno) + ")");
        Finish(-1);
        return;
    }
    if (::pipe(wake_) != 0) {
        ::close(sock);
        Finish(-1);
        return;
    }
    std::uint16_t sequence = nextSequence++;
    auto packet = EchoRequest(sequence);
    auto sentAt = clock_();
    if (::sendto(sock, packet.data(), packet.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&target), sizeof target) <
        0) {
        Log::Info(std::string("Ping: could not send to ") + address_ + " (" + std::strerror(errno) + ")");
        ::close(sock);
        Finish(-1);
        return;
    }
    worker_ = std::thread([this, sock, sequence, sentAt] { AwaitReply(sock, sequence, sentAt); });
}

IcmpPing::~IcmpPing() {
    if (worker_.joinable()) {
        // The byte ends the worker's poll at once instead of at the time limit; the pipe may be
        // closed only after the join, as the worker still polls it.
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(wake_[1], &byte, 1);
        worker_.join();
    }
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

void IcmpPing::AwaitReply(int sock, std::uint16_t sequence, std::chrono::steady_clock::time_point sentAt) {
    using namespace std::chrono;
    // The deadline runs on the real steady clock, not on clock_, so a substituted clock that
    // stands still cannot keep the worker waiting.
    const auto giveUpAt = steady_clock::now() + giveUpAfter_;
    int replyTime = -1;
    for (;;) {
        // Recomputed on each pass, so an interruption or a foreign reply does not extend the wait:
        // with a 1000 ms limit, one at 300 ms leaves 700.
        auto left = duration_cast<milliseconds>(giveUpAt - steady_clock::now()).count();
        if (left <= 0) break;
        pollfd waits[2] = {{sock, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        int ready = ::poll(waits, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || waits[1].revents) break;  // failed, or the ping was dropped
        if (!(waits[0].revents & POLLIN)) continue;
        std::array<std::uint8_t, 512> reply{};
        ssize_t length = ::recv(sock, reply.data(), reply.size(), MSG_DONTWAIT);
        if (IsReplyTo(reply.data(), length, sequence)) {
            replyTime = static_cast<int>(duration_cast<milliseconds>(clock_() - sentAt).count());
            break;
        }
    }
    ::close(sock);
    Finish(replyTime);
}

void IcmpPing::Finish(int milliseconds) {
    // The time goes first; in the reverse order a reader could see done_ set and still find the
    // old time.
    time_ = milliseconds;
    done_ = true;
}

// Only opens and closes a socket; no packet is sent, so true does not mean that an address
// answers.
bool IcmpPing::SystemAllowsPings() {
    int sock = OpenPingSocket();
    if (sock < 0) return false;
    ::close(sock);
    return true;
}

}  // namespace platform
