/*
 * Answers HTTP requests from a table of canned responses, with one thread accepting and one more
 * for each connection. Serve reads a request head, counts it, waits while answers are held, then
 * sends the response and closes. One mutex guards the table, counters and thread list, and one
 * condition variable wakes both tests waiting for requests and held connections. Threads poll in
 * short slices so that Stop can end and join them.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

constexpr size_t kMaxRequestBytes = 16 * 1024;
constexpr int kReadTimeoutMs = 5000;
constexpr int kPollMs = 50;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("LoopbackHttpServer: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  // Port 0 lets the kernel choose; getsockname then reads the chosen port back into addr.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(addr.sin_port);
  // Started last, once the socket listens and the port is known.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::SetResponse(const std::string& path, int status, std::string body) {
  std::lock_guard lock(mutex_);
  responses_[path] = Response{status, std::move(body)};
}

int LoopbackHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackHttpServer::maxInFlight() const {
  std::lock_guard lock(mutex_);
  return maxInFlight_;
}

bool LoopbackHttpServer::WaitForRequests(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_ >= count; });
}

void LoopbackHttpServer::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void LoopbackHttpServer::Release() {
  std::lock_guard lock(mutex_);
  held_ = false;
  changed_.notify_all();
}

void LoopbackHttpServer::Stop() {
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // A repeated call, such as the destructor's after an explicit Stop, has nothing left to do.
    if (stopped_) return;
    stopped_ = true;
    // Set under the mutex so a held connection cannot miss the wake-up between testing its
    // condition and going to sleep.
    stopping_ = true;
    changed_.notify_all();
  }
  // Joined before the socket closes and the list is taken, so no connection can be added
  // afterwards.
  if (acceptThread_.joinable()) acceptThread_.join();
  ::close(listenFd_);
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  // Joined without the mutex, which each Serve still needs to finish.
  for (auto& t : connections) t.join();
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The time limit brings the loop back to check stopping_ even when no client connects.
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LoopbackHttpServer::Serve(int fd) {
  std::string head;
  char buffer[2048];
  int waitedMs = 0;
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes && !stopping_ &&
         waitedMs < kReadTimeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) {
      // Only idle slices count towards the limit: 100 empty polls of 50 ms make 5000 ms.
      waitedMs += kPollMs;
      continue;
    }
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  // An incomplete head is dropped without an answer and does not count as a request.
  if (head.find("\r\n\r\n") == std::string::npos) {
    ::close(fd);
    return;
  }
  // "GET /path HTTP/1.1"
  std::string path = "/";
  auto sp1 = head.find(' ');
  auto sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
  // "GET /a HTTP/1.1" gives "/a", the text between the first two spaces; a query string stays part
  // of the path.
  if (sp2 != std::string::npos) path = head.substr(sp1 + 1, sp2 - sp1 - 1);

  Response response{404, "not found"};
  {
    std::unique_lock lock(mutex_);
    ++requests_;
    ++inFlight_;
    if (inFlight_ > maxInFlight_) maxInFlight_ = inFlight_;
    changed_.notify_all();
    // Held requests stay in flight, so maxInFlight shows how many a client sends at once.
    changed_.wait(lock, [&] { return !held_ || stopping_; });
    // Looked up after the wait, so a response set during a hold still applies. The copy lets
    // sending go on without the lock.
    if (auto it = responses_.find(path); it != responses_.end()) response = it->second;
  }
  if (!stopping_) {
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) +
                      "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + response.body;
    size_t sent = 0;
    while (sent < out.size()) {
      // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed peer into
      // an error instead of SIGPIPE.
      ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  std::lock_guard lock(mutex_);
  --inFlight_;
}

}  // namespace testsupport
