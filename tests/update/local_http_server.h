// A minimal HTTP server on 127.0.0.1 for the version check's tests. It works
// on raw sockets so that it records the request exactly as the client sent
// it, and it answers with exactly the bytes a test chooses, valid HTTP or not.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace xiaoxi::testing {

// An open file descriptor, closed when its owner goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// What the server does with a connection once its response is written.
enum class AfterResponse {
    Close,
    // Keeps the connection open without another byte until the client leaves,
    // so the client can only end by its own time-out.
    HoldOpen,
    // Aborts the connection (TCP reset) instead of closing it in order.
    Reset,
};

class LocalHttpServer {
public:
    // Answers every connection with `response`, written byte for byte.
    explicit LocalHttpServer(std::string response, AfterResponse after = AfterResponse::Close);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(std::string_view path) const;
    // The head (request line and header lines) of every request received so far.
    std::vector<std::string> requests() const;

private:
    void serve();
    void answer(const FileDescriptor& connection);
    bool waitForInput(int fd) const;

    std::string response_;
    AfterResponse after_;
    // Set while the listener is made, so declared before it.
    std::uint16_t port_ = 0;
    FileDescriptor listener_;
    FileDescriptor stopReader_;
    FileDescriptor stopWriter_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes
// it, but not listening.
class RefusingPort {
public:
    RefusingPort();
    std::string url(std::string_view path) const;

private:
    std::uint16_t port_ = 0;
    FileDescriptor socket_;
};

// A port on 127.0.0.1 that never completes a connection: its queue of
// connections not yet accepted is kept full, so the system drops every new
// connection request unanswered and a client ends only by its own time-out.
class UnansweredPort {
public:
    UnansweredPort();
    std::string url(std::string_view path) const;

private:
    std::uint16_t port_ = 0;
    FileDescriptor listener_;
    FileDescriptor queued_;
};

// A complete response whose body length is declared.
std::string httpResponse(std::string_view statusLine, std::string_view body);
// A response whose body ends when the server closes the connection.
std::string httpResponseWithoutLength(std::string_view statusLine, std::string_view body);

}  // namespace xiaoxi::testing
