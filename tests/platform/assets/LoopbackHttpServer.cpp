/*
 * Answers HTTP requests from a thread of its own, so that a test can download while it steps the
 * engine. The constructor binds the socket and learns its port before it starts the thread; Run
 * then accepts one client at a time and hands it to Serve, which reads the request, picks the
 * bytes and sends them. The test's thread changes the rules and reads the request log while the
 * server runs, so both sides take `lock_` for them. The destructor raises a flag that Run checks
 * between clients.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tx::test {
namespace {

// One send may take only part of the data, so this goes on until everything is out. MSG_NOSIGNAL
// turns a client that hung up into a false result; a SIGPIPE would end the test process.
bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::filesystem::path root) : root_(std::move(root)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("test server: no socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // 127.0.0.1 only
    address.sin_port = 0;                              // any free port
    // The destructor does not run for a constructor that throws, so the socket has to be closed
    // here.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listener as soon as it begins.
    thread_ = std::thread([this] { Run(); });
}

// Joins before closing the listener, since Run may still be polling it. An idle thread sees the
// flag within about 20 ms; a client that connects and stays silent can delay it by 2 seconds.
LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

void LoopbackHttpServer::CutAfter(const std::string& file, std::size_t bytes) {
    std::lock_guard guard(lock_);
    cuts_[file] = bytes;
}

void LoopbackHttpServer::Replace(const std::string& file, std::string body) {
    std::lock_guard guard(lock_);
    replacements_[file] = std::move(body);
}

void LoopbackHttpServer::Behave() {
    std::lock_guard guard(lock_);
    cuts_.clear();
    replacements_.clear();
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

void LoopbackHttpServer::Run() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;  // the server's own thread; checks the stop flag
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Serve(int client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) return;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET /UI.bundle HTTP/1.1" gives the method "GET", the path "/UI.bundle" and the file
    // "UI.bundle".
    const std::size_t space = request.find(' ');
    const std::size_t end = request.find(' ', space + 1);
    if (space == std::string::npos || end == std::string::npos) return;
    const std::string method = request.substr(0, space);
    const std::string path = request.substr(space + 1, end - space - 1);
    std::string file = path.size() > 1 ? path.substr(1) : "";
    std::size_t cut = std::string::npos;
    std::string body;
    bool found = false;
    {
        // Rules and body are copied under the lock, so a slow client does not block the test's
        // thread during the sending. The path is logged even if the answer becomes a 404.
        std::lock_guard guard(lock_);
        requests_.push_back(path);
        if (auto it = cuts_.find(file); it != cuts_.end()) cut = it->second;
        if (auto it = replacements_.find(file); it != replacements_.end()) {
            body = it->second;
            found = true;
        }
    }
    // Only plain names directly in `root_` are opened; a slash or ".." in the name leads to the
    // 404.
    if (!found && method == "GET" && !file.empty() && file.find("..") == std::string::npos &&
        file.find('/') == std::string::npos) {
        std::ifstream in(root_ / file, std::ios::binary);
        if (in) {
            body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            found = true;
        }
    }
    if (!found) {
        const std::string response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SendAll(client, response.data(), response.size());
        return;
    }
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(client, header.data(), header.size())) return;
    // The header has announced the full size. With a cut of 10 and a body of 100, the client is
    // promised 100 bytes and gets 10 before the connection ends. Without a cut, `cut` is npos and
    // the whole body goes out.
    SendAll(client, body.data(), std::min(cut, body.size()));
    ::shutdown(client, SHUT_RDWR);
}

}  // namespace tx::test
