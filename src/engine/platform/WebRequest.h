// Web requests: file addresses and http(s) through libcurl on a worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One GET. Send() starts it; isDone() turns true on the main thread, tested by frame routines:
// `WaitUntil done{[r] { return r->isDone(); }}; co_await done;` (a named awaiter: GCC 12
// destroys a lambda that captures by value twice when it sits in a temporary awaiter). A "file://" address (followed by
// an absolute path) is read from disk and "http://" and "https://" go through libcurl, each on a worker thread; the
// result is handed over by the main-thread dispatcher, so a request is done in a later frame, never inside Send(). An
// empty or unknown address fails at once, inside Send(). error() is empty on success; for http, a status of 400 or more
// is an error, and a transfer that cannot connect in 15 s or stalls for 30 s fails. Dropping the last reference
// abandons the transfer. Main thread only, except the transfer itself.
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
  // Moves the body out, leaving data() empty: for a caller that keeps the bytes (a streamed
  // sound) and would otherwise hold a second copy while the request lives.
  std::vector<uint8_t> TakeData();
  std::string text() const;

 private:
  explicit WebRequest(std::string url);
  struct State;
  std::string url_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
