// Web requests: file addresses and http(s) through libcurl on a worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One GET. Send() starts it; isDone() turns true on the main thread (tested by frame routines,
// e.g. `co_await WaitUntil{[r] { return r->isDone(); }}`). A "file://" address is read from
// disk; "http://" and "https://" go through libcurl on a worker thread; an empty or unknown
// address fails at once. error() is empty on success; for http, a status of 400 or more is an
// error. Main thread only, except the transfer itself.
class WebRequest {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  ~WebRequest();

  void Send();
  bool isDone() const;
  const std::string& url() const { return url_; }
  const std::string& error() const;
  long responseCode() const;
  const std::vector<uint8_t>& data() const;
  std::string text() const;

 private:
  explicit WebRequest(std::string url);
  struct State;
  std::string url_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
