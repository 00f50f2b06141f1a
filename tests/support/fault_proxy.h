// A TCP proxy between a client and the host transport's programs, for fault
// tests: it listens on a loopback address of its own on the ports it is
// given and forwards each connection to the same port on the target
// address, recording both directions. It knows of the packages only that
// each is a 256-byte header whose little-endian word at byte 4 is the
// package's total length, and it can spoil one package of a connection:
// cut the connection after k of its bytes, flip a header byte, stall it,
// send it twice, put other bytes before or instead of it, or change its
// total length.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kwbtest {

class FaultProxy {
public:
    enum class Direction { toServer, toClient };
    enum class Action {
        none,
        // Forwards the first `count` bytes of the package, then ends the
        // connection both ways.
        closeAfter,
        // Flips the bits of `mask` in header byte `count`.
        flipByte,
        // Forwards nothing more in that direction and keeps the connection
        // open for the receiving end until that closes it.
        stall,
        duplicate,
        // Sends `bytes` before the package, or instead of it.
        insertBefore,
        replace,
        // Sets the total length to `count`, then forwards the rest of the
        // stream unparsed.
        setTotalLength,
    };
    struct Fault {
        // The connection, counted from 0 over all ports in the order they
        // were accepted since the fault was set; the package in its
        // direction, from 0.
        uint32_t connection = 0;
        Direction direction = Direction::toServer;
        uint32_t package = 0;
        Action action = Action::none;
        uint32_t count = 0;
        uint8_t mask = 0xFF;
        std::string bytes;
    };
    // What a connection carried, as each end sent it.
    struct Record {
        uint16_t port = 0;
        std::string toServer;
        std::string toClient;
    };

    static constexpr char address[] = "127.0.0.2";
    static constexpr char target[] = "127.0.0.1";

    // Listens on each port (0: one the system picks, see port()).
    explicit FaultProxy(const std::vector<uint16_t>& ports);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool listening() const { return !listeners_.empty(); }
    uint16_t port(size_t i = 0) const { return ports_[i]; }
    // The one fault, for connections accepted from now on; they are
    // counted afresh.
    void setFault(const Fault& fault);
    // Ends every connection, then hands out the records in the order the
    // connections were accepted.
    std::vector<Record> records();
    // The packages of one direction's bytes; a last one cut short is left
    // out.
    static std::vector<std::string> packages(const std::string& bytes);

private:
    struct Link;
    void acceptLoop();
    void pump(Link* link);

    std::vector<int> listeners_;
    std::vector<uint16_t> ports_;
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    Fault fault_;
    uint32_t accepted_ = 0;
    std::vector<std::unique_ptr<Link>> links_;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
};

} // namespace kwbtest
