/*
 * Runs one GET and shows its outcome to the main thread. Send picks the file or network lane from
 * the start of the address and submits a job; the worker's result travels through MainThread::Post
 * into State, where isDone and the other getters read it. State is shared with the job's callback,
 * so it outlives a request dropped halfway, and the destructor's flag tells the worker to give up.
 */
#include "engine/platform/WebRequest.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/platform/WebWorker.h"

namespace engine {

// Everything but `cancelled` is touched on the main thread only: the worker hands its result
// over through the dispatcher, so a routine never sees a half-written response.
struct WebRequest::State {
  bool sent = false;
  bool done = false;
  std::string error;
  long responseCode = 0;
  std::vector<uint8_t> data;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)), state_(std::make_shared<State>()) {}

WebRequest::~WebRequest() { state_->cancelled->store(true); }

void WebRequest::Send() {
  if (state_->sent) throw std::logic_error("WebRequest::Send called twice; make a new request with WebRequest::Get");
  // Set before the address is checked, so a request that fails at once cannot be sent again
  // either.
  state_->sent = true;
  detail::WebLane lane;
  if (StartsWith(url_, "file://")) {
    lane = detail::WebLane::File;
  } else if (StartsWith(url_, "http://") || StartsWith(url_, "https://")) {
    lane = detail::WebLane::Network;
  } else {
    state_->error = url_.empty() ? "No address to request" : "Unsupported address: " + url_;
    state_->done = true;
    return;
  }
  detail::WebJob job;
  job.url = url_;
  job.cancelled = state_->cancelled;
  // Runs on the worker thread. It captures `state`, not `this`, as the request may be gone by
  // then; `mutable` lets the inner lambda move the body instead of copying it.
  job.finished = [state = state_](detail::WebResult result) {
    MainThread::Post([state, result = std::move(result)]() mutable {
      state->error = std::move(result.error);
      state->responseCode = result.responseCode;
      state->data = std::move(result.data);
      state->done = true;
    });
  };
  detail::SubmitWebJob(lane, std::move(job));
}

bool WebRequest::isDone() const { return state_->done; }

const std::string& WebRequest::error() const { return state_->error; }

long WebRequest::responseCode() const { return state_->responseCode; }

const std::vector<uint8_t>& WebRequest::data() const { return state_->data; }

std::vector<uint8_t> WebRequest::TakeData() { return std::exchange(state_->data, {}); }

// One char per byte, zero bytes included; nothing is decoded.
std::string WebRequest::text() const { return std::string(state_->data.begin(), state_->data.end()); }

}  // namespace engine
