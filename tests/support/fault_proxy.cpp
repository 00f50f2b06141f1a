#include "support/fault_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kwbtest {

namespace {

constexpr uint32_t headerSize = 256;

uint32_t totalLengthOf(const std::string& header)
{
    const auto* p = reinterpret_cast<const uint8_t*>(header.data()) + 4;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void setTotalLengthOf(std::string& header, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        header[4 + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

sockaddr_in socketAddress(const char* text, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, text, &a.sin_addr);
    return a;
}

bool sendAll(int fd, const char* bytes, size_t n)
{
    while (n > 0) {
        const ssize_t sent = ::send(fd, bytes, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

// One direction of a connection: the packages as they pass, and the fault
// on the one it applies to.
class Stream {
public:
    Stream(int to, const FaultProxy::Fault* fault) : to_(to), fault_(fault) {}

    bool stalled() const { return stalled_; }
    // False once the connection is to end.
    bool pass(const char* bytes, size_t n)
    {
        while (n > 0 && !stalled_) {
            if (raw_)
                return emit(bytes, n);
            if (bodyLeft_ == 0) {
                const size_t take = std::min(n, headerSize - header_.size());
                header_.append(bytes, take);
                bytes += take;
                n -= take;
                if (header_.size() < headerSize)
                    return true;
                if (!startPackage())
                    return false;
                continue;
            }
            const auto take = static_cast<size_t>(std::min<uint64_t>(bodyLeft_, n));
            bodyLeft_ -= take;
            if (!emit(bytes, take))
                return false;
            bytes += take;
            n -= take;
            if (bodyLeft_ == 0 && !endPackage())
                return false;
        }
        return true;
    }

private:
    using Action = FaultProxy::Action;

    bool startPackage()
    {
        const uint32_t total = totalLengthOf(header_);
        bodyLeft_ = total > headerSize ? total - headerSize : 0;
        action_ = fault_ && fault_->package == number_ ? fault_->action : Action::none;
        copy_.clear();
        sentOfPackage_ = 0;
        switch (action_) {
        case Action::flipByte:
            header_[fault_->count % headerSize] = static_cast<char>(header_[fault_->count % headerSize] ^ fault_->mask);
            break;
        case Action::setTotalLength:
            setTotalLengthOf(header_, fault_->count);
            raw_ = true;
            break;
        case Action::stall:
            stalled_ = true;
            return true;
        case Action::insertBefore:
        case Action::replace:
            if (!sendAll(to_, fault_->bytes.data(), fault_->bytes.size()))
                return false;
            break;
        default:
            break;
        }
        // A length below a header's is the receiver's to refuse: the rest
        // goes on unparsed.
        if (total < headerSize)
            raw_ = true;
        const std::string header = std::move(header_);
        header_.clear();
        if (!emit(header.data(), header.size()))
            return false;
        return bodyLeft_ > 0 || raw_ || endPackage();
    }

    bool endPackage()
    {
        if (action_ == Action::duplicate && !sendAll(to_, copy_.data(), copy_.size()))
            return false;
        action_ = Action::none;
        ++number_;
        return true;
    }

    bool emit(const char* bytes, size_t n)
    {
        if (action_ == Action::replace)
            return true;
        if (action_ == Action::duplicate)
            copy_.append(bytes, n);
        if (action_ == Action::closeAfter) {
            const size_t room = fault_->count > sentOfPackage_ ? fault_->count - sentOfPackage_ : 0;
            sendAll(to_, bytes, std::min(room, n));
            sentOfPackage_ += std::min(room, n);
            if (sentOfPackage_ >= fault_->count)
                return false;
            return true;
        }
        return sendAll(to_, bytes, n);
    }

    int to_;
    const FaultProxy::Fault* fault_;
    std::string header_;
    uint64_t bodyLeft_ = 0;
    uint32_t number_ = 0;
    Action action_ = Action::none;
    std::string copy_;
    size_t sentOfPackage_ = 0;
    bool raw_ = false;
    bool stalled_ = false;
};

} // namespace

struct FaultProxy::Link {
    int client = -1;
    int server = -1;
    uint32_t connection = 0;
    Fault fault;
    Record record;
    std::thread thread;
};

FaultProxy::FaultProxy(const std::vector<uint16_t>& ports)
{
    if (::pipe(wake_) != 0)
        return;
    for (const uint16_t port : ports) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a = socketAddress(address, port);
        socklen_t length = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
            if (fd >= 0)
                ::close(fd);
            for (const int l : listeners_)
                ::close(l);
            listeners_.clear();
            ports_.clear();
            return;
        }
        listeners_.push_back(fd);
        ports_.push_back(ntohs(a.sin_port));
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultProxy::~FaultProxy()
{
    stopping_ = true;
    if (wake_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
    }
    if (acceptor_.joinable())
        acceptor_.join();
    for (const auto& link : links_)
        if (link->thread.joinable())
            link->thread.join();
    for (const int fd : listeners_)
        ::close(fd);
    for (const int fd : wake_)
        if (fd >= 0)
            ::close(fd);
}

void FaultProxy::setFault(const Fault& fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    accepted_ = 0;
}

std::vector<FaultProxy::Record> FaultProxy::records()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Record> out;
    for (const auto& link : links_)
        out.push_back(link->record);
    return out;
}

std::vector<std::string> FaultProxy::packages(const std::string& bytes)
{
    std::vector<std::string> out;
    for (size_t at = 0; bytes.size() - at >= headerSize;) {
        const uint32_t total = std::max(totalLengthOf(bytes.substr(at, headerSize)), headerSize);
        if (bytes.size() - at < total)
            break;
        out.push_back(bytes.substr(at, total));
        at += total;
    }
    return out;
}

void FaultProxy::acceptLoop()
{
    std::vector<pollfd> waits;
    for (const int fd : listeners_)
        waits.push_back({fd, POLLIN, 0});
    waits.push_back({wake_[0], POLLIN, 0});
    while (!stopping_) {
        if (::poll(waits.data(), waits.size(), -1) <= 0)
            continue;
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (!(waits[i].revents & POLLIN))
                continue;
            const int client = ::accept(listeners_[i], nullptr, nullptr);
            if (client < 0)
                continue;
            auto link = std::make_unique<Link>();
            link->client = client;
            link->record.port = ports_[i];
            link->server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in a = socketAddress(target, ports_[i]);
            if (::connect(link->server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                // Nothing behind the port: the client sees the end at once.
                ::close(link->server);
                ::close(client);
                continue;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            link->connection = accepted_++;
            link->fault = fault_;
            Link* running = link.get();
            link->thread = std::thread([this, running] { pump(running); });
            links_.push_back(std::move(link));
        }
    }
}

void FaultProxy::pump(Link* link)
{
    const bool ours = link->fault.action != Action::none && link->fault.connection == link->connection;
    const Fault* toServerFault = ours && link->fault.direction == Direction::toServer ? &link->fault : nullptr;
    const Fault* toClientFault = ours && link->fault.direction == Direction::toClient ? &link->fault : nullptr;
    Stream toServer(link->server, toServerFault);
    Stream toClient(link->client, toClientFault);
    pollfd waits[3] = {{link->client, POLLIN, 0}, {link->server, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    std::vector<char> buffer(64 << 10);
    for (bool open = true; open && !stopping_;) {
        if (::poll(waits, 3, -1) <= 0)
            continue;
        for (int side = 0; side < 2 && open; ++side) {
            if (!(waits[side].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = ::recv(waits[side].fd, buffer.data(), buffer.size(), 0);
            Stream& from = side == 0 ? toServer : toClient;
            if (got <= 0 && from.stalled()) {
                // The receiving end is to wait on: it ends the connection.
                waits[side].fd = -1;
                continue;
            }
            if (got <= 0) {
                open = false;
                break;
            }
            const auto n = static_cast<size_t>(got);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                (side == 0 ? link->record.toServer : link->record.toClient).append(buffer.data(), n);
            }
            open = from.pass(buffer.data(), n);
        }
    }
    ::shutdown(link->client, SHUT_RDWR);
    ::shutdown(link->server, SHUT_RDWR);
    ::close(link->client);
    ::close(link->server);
}

} // namespace kwbtest
