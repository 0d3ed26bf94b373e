// A tiny HTTP server on 127.0.0.1 that a test starts itself: canned answers by path, a request
// count, and answers that can be held back.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Binds 127.0.0.1 on a port the kernel picks and serves until Stop() or destruction. Every
// connection gets one answer and is closed; unknown paths get 404. Each connection is read for
// at most 5 s and 16 KiB, so a stuck client cannot hang a test. Thread-safe.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;
  void SetResponse(const std::string& path, int status, std::string body);

  // Requests whose head was received, on any path.
  int requestCount() const;
  // Highest number of requests being answered at the same time so far.
  int maxInFlight() const;
  // Blocks until `count` requests have arrived or `timeout` passed; returns whether they did.
  bool WaitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // While held, requests are received and counted but not answered.
  void Hold();
  void Release();

  // Closes the port (later connections are refused) and ends every connection.
  void Stop();

 private:
  struct Response {
    int status;
    std::string body;
  };
  void AcceptLoop();
  void Serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Response> responses_;
  std::vector<std::thread> connections_;
  int requests_ = 0;
  int inFlight_ = 0;
  int maxInFlight_ = 0;
  bool held_ = false;
  std::atomic<bool> stopping_{false};
  bool stopped_ = false;
};

}  // namespace testsupport
