#pragma once
// A tiny HTTP/1.1 file server on 127.0.0.1 (a free port), for download tests. It serves the
// files of one folder to GET requests, one connection at a time, and can be told to misbehave:
// cut a file off after some bytes (closing the connection), or serve other bytes for it.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tx::test {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::filesystem::path root);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Announces the whole length of `file` but closes the connection after `bytes` of it.
    void CutAfter(const std::string& file, std::size_t bytes);
    // Serves `body` instead of the file's bytes.
    void Replace(const std::string& file, std::string body);
    // Back to serving the files as they are.
    void Behave();
    // Paths requested so far ("/UI.bundle"), in order.
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Serve(int client);

    std::filesystem::path root_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::map<std::string, std::size_t> cuts_;
    std::map<std::string, std::string> replacements_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace tx::test
