// The background side of web requests: one thread for file reads, one for network transfers.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

struct WebResult {
  std::string error;  // empty on success
  long responseCode = 0;
  std::vector<uint8_t> data;
};

enum class WebLane { File, Network };

struct WebJob {
  std::string url;
  std::shared_ptr<const std::atomic<bool>> cancelled;  // set when nobody wants the result
  std::function<void(WebResult)> finished;             // called on the worker thread
};

// Queues a job on the lane's thread (started on first use). Jobs of one lane run in order; a
// file read never waits behind a slow network transfer. At process exit the threads are told
// to stop, a transfer in flight is aborted, and they are joined; queued jobs are dropped and
// their `finished` is not called.
void SubmitWebJob(WebLane lane, WebJob job);

}  // namespace engine::detail
