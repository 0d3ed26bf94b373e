// The browser's side of web requests: file addresses are read from the page's file system
// between frames (BetweenFrames), http and https go through the browser's fetch.
#include "engine/platform/WebWorker.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/BackgroundWork.h"
#include "engine/core/web/BetweenFrames.h"
#include "engine/platform/FileUrl.h"

namespace engine::detail {
namespace {

// fetch has no connect or stall limit of its own; this bounds the whole transfer instead.
constexpr unsigned kTransferTimeoutMs = 45000;
constexpr uint64_t kMaxResponseBytes = uint64_t{256} << 20;

bool Cancelled(const WebJob& job) { return job.cancelled && job.cancelled->load(); }

// The browser calls back on the main thread, between frames; the result is handed over as a
// worker's would be.
void Finish(emscripten_fetch_t* fetch, bool reached) {
  auto* job = static_cast<WebJob*>(fetch->userData);
  WebResult r;
  r.responseCode = fetch->status;
  if (!reached || fetch->status == 0) {
    r.error = "Cannot reach " + job->url;
  } else if (fetch->numBytes > kMaxResponseBytes) {
    r.error = "Response is larger than the limit";
  } else {
    r.data.assign(fetch->data, fetch->data + fetch->numBytes);
    if (fetch->status >= 400) r.error = "HTTP error " + std::to_string(fetch->status);
  }
  emscripten_fetch_close(fetch);
  if (!Cancelled(*job) && job->finished) BackgroundWork::RunHere([&] { job->finished(std::move(r)); });
  delete job;
}

void Fetch(WebJob job) {
  if (Cancelled(job)) return;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTransferTimeoutMs;
  attr.userData = new WebJob(std::move(job));
  attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { Finish(f, f->status != 0); };
  emscripten_fetch(&attr, static_cast<WebJob*>(attr.userData)->url.c_str());
}

}  // namespace

void SubmitWebJob(WebLane lane, WebJob job) {
  if (lane == WebLane::Network) {
    Fetch(std::move(job));
    return;
  }
  // File reads count as background work, as on the desktop's file thread.
  BackgroundWork::Begin();
  web::BetweenFrames::Post([job = std::move(job)]() mutable {
    if (!Cancelled(job)) {
      WebResult result = ReadFileUrl(job.url);
      if (!Cancelled(job) && job.finished) job.finished(std::move(result));
    }
    BackgroundWork::End();
  });
}

}  // namespace engine::detail
