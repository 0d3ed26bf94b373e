/*
 * Runs web jobs away from the main thread, reading file addresses on one thread and making http
 * transfers through libcurl on another. SubmitWebJob hands the job to a Lane, whose Run loop takes
 * jobs from the front of the queue, does the work without holding the lock and calls the job's
 * finished callback on that same thread. A job's cancelled flag and the shared g_stopping are both
 * read during a transfer and again before the callback, so a result nobody wants is dropped
 * without a word.
 */
#include "engine/platform/WebWorker.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/FileUrl.h"

namespace engine::detail {
namespace {

// Bounds that make every transfer end: no connection in 15 s, or under 1 byte/s for 30 s.
constexpr long kConnectTimeoutSeconds = 15;
constexpr long kLowSpeedSeconds = 30;
constexpr size_t kMaxResponseBytes = size_t{256} << 20;

// Must be set before the network lane is joined: Progress reads it to abort a transfer in flight,
// which the join would otherwise wait out.
std::atomic<bool> g_stopping{false};

WebResult FetchHttp(const std::string& url, const std::atomic<bool>& cancelled);

class Lane {
 public:
  explicit Lane(WebLane kind) : kind_(kind) {}
  ~Lane() { Stop(); }

  // The stop test and the thread start share one lock, so no thread can appear after Stop has
  // looked for one to join. A job pushed after Stop is dropped and its callback never runs.
  void Push(WebJob job) {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    jobs_.push_back(std::move(job));
    // Counted before the lock is released, so the matching End cannot come first.
    if (Counted()) BackgroundWork::Begin();
    wake_.notify_one();
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      // Balances the Begin of jobs that will not run. With three pushed and one already taken by
      // Run, two are ended here and Run ends the third.
      if (Counted()) {
        for (size_t i = 0; i < jobs_.size(); ++i) BackgroundWork::End();
      }
      jobs_.clear();
      wake_.notify_all();
    }
    // Joined with the lock released, since Run needs it to see stop_. A second Stop, from the
    // destructor after Workers has called it, finds nothing to join.
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    for (;;) {
      WebJob job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Process(job);
      // Stands outside Process so that its early returns for cancelled jobs are counted down too.
      if (Counted()) BackgroundWork::End();
    }
  }

  void Process(WebJob& job) {
    if (job.cancelled && job.cancelled->load()) return;
    static const std::atomic<bool> never{false};
    WebResult result = kind_ == WebLane::File ? ReadFileUrl(job.url)
                                              : FetchHttp(job.url, job.cancelled ? *job.cancelled : never);
    if (g_stopping.load() || (job.cancelled && job.cancelled->load())) return;
    if (job.finished) job.finished(std::move(result));
  }

  // File reads count as background work; network transfers do not, since their time is the
  // network's and a lockstep frame must not wait on it.
  bool Counted() const { return kind_ == WebLane::File; }

  WebLane kind_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<WebJob> jobs_;
  std::thread thread_;
  bool stop_ = false;
};

// Built on first use. The dispatcher and the log are touched first so that, being constructed
// earlier, they are destroyed later: the threads may still post or log until joined here.
struct Workers {
  Workers() {
    MainThread::HasPending();
    Log::IsMainThread();
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  ~Workers() {
    g_stopping = true;
    files.Stop();
    network.Stop();
    // Follows both joins, so no transfer is still using libcurl.
    curl_global_cleanup();
  }
  Lane files{WebLane::File};
  Lane network{WebLane::Network};
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<uint8_t>*>(user);
  const size_t n = size * count;
  if (body->size() + n > kMaxResponseBytes) return 0;  // makes curl fail with a write error
  body->insert(body->end(), data, data + n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* cancelled = static_cast<const std::atomic<bool>*>(user);
  return cancelled->load() || g_stopping.load() ? 1 : 0;
}

// Compares the whole parsed host, so a port or path makes no difference, while a longer name that
// merely starts with localhost does not match. An address that cannot be parsed gives false.
bool IsLoopbackHost(const std::string& url) {
  CURLU* parsed = curl_url();
  bool loopback = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* host = nullptr;
    if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
      std::string h = host;
      loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
      curl_free(host);
    }
  }
  curl_url_cleanup(parsed);
  return loopback;
}

WebResult FetchHttp(const std::string& url, const std::atomic<bool>& cancelled) {
  WebResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "Cannot start a network transfer";
    return r;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  const std::string& userAgent = AppIdentity::Get().userAgent;
  if (!userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.data);
  // libcurl leaves progress calls off by default; without this line Progress would never run and a
  // cancelled transfer would go on to its end.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
  // A proxy from the environment must never carry a request meant for this machine.
  if (IsLoopbackHost(url)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.responseCode);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    // The refused chunk was not added to the body, so the size alone never passes the limit. A
    // chunk is at most CURL_MAX_WRITE_SIZE, so a body within that distance of the limit means
    // AppendBody refused it.
    if (code == CURLE_WRITE_ERROR && r.data.size() + CURL_MAX_WRITE_SIZE > kMaxResponseBytes) {
      r.error = "Response is larger than the limit";
    }
    r.data.clear();
  } else if (r.responseCode >= 400) {
    // Unlike a failed transfer, an error status keeps the body that came with it.
    r.error = "HTTP error " + std::to_string(r.responseCode);
  }
  return r;
}

}  // namespace

void SubmitWebJob(WebLane lane, WebJob job) {
  Workers& w = TheWorkers();
  (lane == WebLane::File ? w.files : w.network).Push(std::move(job));
}

}  // namespace engine::detail
