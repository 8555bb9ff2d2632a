/*
 * Loopback servers for tests, each bound to a port the system picks. LocalHttpServer starts a
 * thread that waits on both its listener and a stop pipe. It accepts one connection at a time,
 * reads the request head, records it under the mutex, sends the fixed response and then closes,
 * holds or resets the connection. Its destructor writes to the pipe and joins the thread, so every
 * wait the thread is in ends. RefusingPort and UnansweredPort only hold sockets so that a client
 * meets a refused or an unanswered connection. FileDescriptor closes each socket when its owner is
 * destroyed.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace xiaoxi::testing {
namespace {

constexpr int kBacklog = 16;
// Linux counts the queue as full once it holds more than the backlog.
constexpr int kSmallestBacklog = 0;
constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::size_t kReadChunk = 4096;
// A poll time-out of -1 never expires, so only input on the watched socket or the stop pipe ends a
// wait.
constexpr int kWaitWithoutEnd = -1;

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Binding port 0 lets the system choose a free port, which getsockname then reads back into
// `port`; callers pass their own member, which must already exist.
FileDescriptor loopbackSocket(std::uint16_t& port) {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (!socket.isOpen() ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return socket;
}

std::string loopbackUrl(std::uint16_t port, std::string_view path) {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // `old` takes the descriptor this object held and closes it at the end of the block; a
        // self-move changes nothing.
        FileDescriptor old(std::exchange(fd_, std::exchange(other.fd_, -1)));
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (isOpen()) {
        ::close(fd_);
    }
}

LocalHttpServer::LocalHttpServer(std::string response, AfterResponse after)
    : response_(std::move(response)), after_(after), listener_(loopbackSocket(port_)) {
    std::array<int, 2> stopPipe{};
    if (::listen(listener_.get(), kBacklog) != 0 || ::pipe2(stopPipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot start the local HTTP server");
    }
    stopReader_ = FileDescriptor(stopPipe[0]);
    stopWriter_ = FileDescriptor(stopPipe[1]);
    // Started last, once every member the thread reads (listener, stop pipe, response) is in
    // place.
    thread_ = std::thread(&LocalHttpServer::serve, this);
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 0;
    // The byte is never read, so the pipe stays readable and every later wait, including one
    // inside answer, returns false.
    static_cast<void>(::write(stopWriter_.get(), &stop, 1));
    thread_.join();
}

std::string LocalHttpServer::url(std::string_view path) const {
    return loopbackUrl(port_, path);
}

std::vector<std::string> LocalHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

// False once the server is told to stop.
bool LocalHttpServer::waitForInput(int fd) const {
    std::array<pollfd, 2> watched{{{fd, POLLIN, 0}, {stopReader_.get(), POLLIN, 0}}};
    // Also false when poll fails, and when the stop pipe is readable even if `fd` is ready too.
    return ::poll(watched.data(), watched.size(), kWaitWithoutEnd) > 0 && watched[1].revents == 0;
}

void LocalHttpServer::serve() {
    while (waitForInput(listener_.get())) {
        // The connection closes when this iteration ends, before the next one is accepted.
        const FileDescriptor connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.isOpen()) {
            answer(connection);
        }
    }
}

void LocalHttpServer::answer(const FileDescriptor& connection) {
    std::string received;
    std::array<char, kReadChunk> chunk{};
    // A head may arrive over several reads; bytes after the blank line are kept in `received` but
    // never parsed.
    while (received.find(kEndOfHead) == std::string::npos) {
        if (!waitForInput(connection.get())) {
            return;
        }
        const ssize_t count = ::recv(connection.get(), chunk.data(), chunk.size(), 0);
        if (count <= 0) {
            return;
        }
        received.append(chunk.data(), static_cast<std::size_t>(count));
    }
    {
        const std::lock_guard lock(mutex_);
        // Only the head is stored, without its closing blank line; any body bytes already read are
        // dropped.
        requests_.push_back(received.substr(0, received.find(kEndOfHead)));
    }
    std::string_view unsent = response_;
    while (!unsent.empty()) {
        // The client may leave early, e.g. after refusing an oversized body.
        const ssize_t count = ::send(connection.get(), unsent.data(), unsent.size(), MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        unsent.remove_prefix(static_cast<std::size_t>(count));
    }
    if (after_ == AfterResponse::HoldOpen) {
        // Reads and discards until the client closes, a read fails or the server is stopped.
        while (waitForInput(connection.get()) &&
               ::recv(connection.get(), chunk.data(), chunk.size(), 0) > 0) {
        }
    } else if (after_ == AfterResponse::Reset) {
        // Lingering for no time makes the coming close send a reset.
        const linger abort{1, 0};
        ::setsockopt(connection.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
}

RefusingPort::RefusingPort() : socket_(loopbackSocket(port_)) {}

std::string RefusingPort::url(std::string_view path) const {
    return loopbackUrl(port_, path);
}

UnansweredPort::UnansweredPort()
    : listener_(loopbackSocket(port_)), queued_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const sockaddr_in address = loopbackAddress(port_);
    if (::listen(listener_.get(), kSmallestBacklog) != 0 || !queued_.isOpen() ||
        ::connect(queued_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0) {
        throw std::runtime_error("cannot fill the queue of a port on 127.0.0.1");
    }
}

std::string UnansweredPort::url(std::string_view path) const {
    return loopbackUrl(port_, path);
}

// For example, a body of "abc" gives "Content-Length: 3" before the blank line that ends the head.
std::string httpResponse(std::string_view statusLine, std::string_view body) {
    return std::string(statusLine) +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// The client can only find the end of this body when the connection closes, as with
// AfterResponse::Close.
std::string httpResponseWithoutLength(std::string_view statusLine, std::string_view body) {
    return std::string(statusLine) + "\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" +
           std::string(body);
}

}  // namespace xiaoxi::testing
