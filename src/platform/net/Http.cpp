/*
 * Runs queued HTTP requests one by one on a worker thread and hands the results back through a
 * polled queue. Submit files the callback in a map and the job in a queue, the worker takes a job,
 * performs it without the lock and appends the result to a finished list, and Poll pairs that
 * result with its callback by id. One mutex guards the shared state, and callbacks are run or
 * destroyed outside it because they may call back into this code. An id counts as undelivered for
 * as long as it has an entry in the callback map.
 */
#include "platform/net/Http.h"

#include "platform/device/DebugLog.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorrel::Platform {

namespace {

constexpr long kDefaultTimeoutMs = 10000;
// Caps only the connect phase, since the smaller of this and the job's timeout is used: a 10000 ms
// job gets 5000 ms to connect, a 2000 ms job gets 2000.
constexpr long kMaxConnectTimeoutMs = 5000;
constexpr size_t kDefaultMaxBodyBytes = size_t{8} << 20;

// Carries everything one request needs by value, so the worker can perform it without the lock and
// later changes to the shared settings don't reach it.
struct Job {
    RequestId id = 0;
    bool post = false;
    std::string url;
    std::string body;
    std::string contentType;
    long timeoutMs = kDefaultTimeoutMs;
    std::string caFile;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct Finished {
    RequestId id = 0;
    HttpResponse response;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    // Set while the worker performs a job, so Cancel can tell a running request from a queued one.
    // When empty it equals no id.
    std::optional<RequestId> inFlight;
    // Written under the mutex but atomic because Progress reads it without the lock in the middle
    // of a transfer.
    std::atomic<bool> abortInFlight{false};
    std::deque<Finished> finished;
    // Callbacks stay on the main thread's side: the worker never copies or destroys them.
    std::unordered_map<RequestId, HttpCallback> callbacks;
    std::thread worker;
    bool stopping = false;
    // Means that initialisation was attempted, not that it worked. After a failure it stays true,
    // so nothing is retried until Shutdown clears it.
    bool globalInit = false;
    bool globalInitFailed = false;
    // Survives Shutdown, so a later Init does not register the exit handler twice.
    bool atExitRegistered = false;
    RequestId nextId = 1;
    std::string caFile;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;

    ~State() { StopWorker(); }

    // Stops and joins the worker. The caller must not hold the mutex.
    void StopWorker() {
        {
            // The flags change under the mutex so the worker cannot miss them between testing its
            // wait condition and going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
            abortInFlight = true;
            queue.clear();
        }
        wake.notify_all();
        // Joined without the lock, because the worker needs the mutex to record the end of its job
        // before it can leave.
        if (worker.joinable()) worker.join();
        std::lock_guard lock(mutex);
        // Cleared so that a worker started by a later request doesn't quit at once.
        stopping = false;
        abortInFlight = false;
    }
};

State& TheState() {
    // Built on first use, which is before Init registers the exit handler, so at exit the handler
    // runs first and this object is still alive for it.
    static State state;
    return state;
}

struct BodySink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, a chunk of 10 is
    // kept and one of 11 ends the transfer.
    if (sink->body->size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    sink->body->append(data, bytes);
    return bytes;
}

// libcurl calls this repeatedly during a transfer. A nonzero return makes it stop with
// CURLE_ABORTED_BY_CALLBACK, which is how Cancel and StopWorker interrupt a running request.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort->load() ? 1 : 0;
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

// Frees a request handle when the request ends, however it ends.
struct EasyHandle {
    CURL* easy = curl_easy_init();
    EasyHandle() = default;
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    ~EasyHandle() {
        if (easy) curl_easy_cleanup(easy);
    }
};

// Runs one request on the worker thread, on a handle of its own. A handle kept and reset across
// requests carried state over from a broken reply: libcurl 7.88 then read freed memory on the
// next request (an 11-byte "HTTP/20\n :\n" was enough). The game makes a request every few
// seconds at most, so a new connection each time costs nothing that matters.
HttpResponse Perform(const Job& job, std::atomic<bool>& abort) {
    // Declared before the handle, so they outlive it: libcurl keeps pointers to them.
    std::string body;
    BodySink sink{&body, job.maxBodyBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const EasyHandle handle;
    CURL* const easy = handle.easy;
    if (!easy) return Failure("libcurl could not make a request handle");
    curl_slist* headers = nullptr;

    CURLcode rc = CURLE_OK;
    // Once one option fails the rest are skipped and rc keeps the first error, so a single check
    // after all the settings is enough.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caFile.empty()) set(CURLOPT_CAINFO, job.caFile.c_str());
    set(CURLOPT_TIMEOUT_MS, job.timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, std::min(job.timeoutMs, kMaxConnectTimeoutMs));
    set(CURLOPT_USERAGENT, "Quorrel");
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_WRITEFUNCTION, &WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&abort));
    // libcurl copies neither the body nor the header list, so the job and the list must both last
    // until the transfer ends. The explicit size lets the body contain zero bytes.
    if (job.post) {
        headers = curl_slist_append(headers, ("Content-Type: " + job.contentType).c_str());
        // Without this libcurl waits for a "100 Continue" before sending larger bodies.
        if (headers) headers = curl_slist_append(headers, "Expect:");
        if (!headers) rc = CURLE_OUT_OF_MEMORY;
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        set(CURLOPT_POSTFIELDS, job.body.data());
        set(CURLOPT_HTTPHEADER, headers);
    }
    if (rc != CURLE_OK) {
        curl_slist_free_all(headers);
        // Refuse to send a request whose safety settings did not all take.
        return Failure(std::string("libcurl rejected a request setting: ") + curl_easy_strerror(rc));
    }

    rc = curl_easy_perform(easy);
    // Stays 0 when no answer arrived. It can also be 200 on a failed request, for example when the
    // headers came but the body was too large.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);

    HttpResponse response;
    response.status = status;
    // Completing the transfer is not enough for ok: 204 gives ok, while 301 or 404 keeps the body
    // but sets an error.
    if (rc == CURLE_OK) {
        response.body = std::move(body);
        response.ok = status >= 200 && status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(status);
        return response;
    }
    // Tested first because rc would only report a general write error here.
    if (sink.overflow) {
        response.error = "response body is larger than " + std::to_string(job.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "request cancelled";
    } else {
        response.error = curl_easy_strerror(rc);
        if (errorBuffer[0] != '\0') response.error += std::string(": ") + errorBuffer;
    }
    return response;
}

void WorkerLoop(State& state) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(state.mutex);
            // The condition is rechecked on each wake, so a spurious wake or a notify sent before
            // the wait does no harm. Stopping takes priority over jobs still queued.
            state.wake.wait(lock, [&] { return state.stopping || !state.queue.empty(); });
            if (state.stopping) break;
            job = std::move(state.queue.front());
            state.queue.pop_front();
            state.inFlight = job.id;
            // Clears an abort left by the previous job. This happens in the same locked step that
            // sets inFlight, so a Cancel aimed at this job comes either before, and removes it
            // from the queue, or after, and sets the flag again.
            state.abortInFlight = false;
        }
        HttpResponse response = Perform(job, state.abortInFlight);
        {
            std::lock_guard lock(state.mutex);
            state.inFlight.reset();
            // Checked under the lock, so a Cancel that arrives after the transfer completed but
            // before this point still discards the result.
            if (!state.abortInFlight) state.finished.push_back({job.id, std::move(response)});
        }
    }
}

void ShutdownAtExit() { Http::Shutdown(); }

// Checks what the caller passed before it reaches libcurl; empty when fine.
std::string BadInput(std::string_view url, std::string_view contentType, bool post) {
    if (url.empty()) return "the URL is empty";
    for (const char c : url) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and
        // wrongly count as a control character.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            return "the URL contains a space or control character";
        }
    }
    if (post) {
        if (contentType.empty()) return "the content type is empty";
        // Spaces are allowed, as in "text/plain; charset=utf-8", but a line break would end the
        // header line early.
        for (const char c : contentType) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                return "the content type contains a control character";
            }
        }
    }
    return {};
}

RequestId Submit(Job job, HttpCallback onDone, const HttpOptions& options) {
    // Must come before the lock below, since Init takes the same non-recursive mutex.
    Http::Init();
    auto& state = TheState();
    const std::string refusal = BadInput(job.url, job.contentType, job.post);
    std::lock_guard lock(state.mutex);
    const RequestId id = state.nextId++;
    // Stored for refused requests too, because Poll delivers only results whose id has a callback
    // entry.
    state.callbacks.emplace(id, std::move(onDone));
    if (!refusal.empty() || state.globalInitFailed) {
        // Reported through Poll like any other failure, so callers have one path.
        state.finished.push_back(
            {id, Failure(refusal.empty() ? "libcurl could not be initialised" : refusal)});
        return id;
    }
    job.id = id;
    job.timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : kDefaultTimeoutMs;
    job.caFile = options.caFile.empty() ? state.caFile : options.caFile;
    job.maxBodyBytes = state.maxBodyBytes;
    state.queue.push_back(std::move(job));
    // Not joinable means never started or already joined by StopWorker, so the first request after
    // a Shutdown starts a new worker. The new thread waits for the mutex until this function
    // returns.
    if (!state.worker.joinable()) state.worker = std::thread(WorkerLoop, std::ref(state));
    state.wake.notify_one();
    return id;
}

}  // namespace

void Http::Init() {
    auto& state = TheState();
    CURLcode rc = CURLE_OK;
    {
        std::lock_guard lock(state.mutex);
        if (state.globalInit) return;
        rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        state.globalInit = true;
        state.globalInitFailed = rc != CURLE_OK;
        // Registered after libcurl set up OpenSSL, so it runs before OpenSSL's own exit
        // clean-up and the worker is gone before the library it uses.
        if (!state.atExitRegistered) {
            state.atExitRegistered = true;
            std::atexit(ShutdownAtExit);
        }
    }
    if (rc != CURLE_OK) {
        Debug::LogError(std::string("Http: libcurl could not be initialised: ") +
                        curl_easy_strerror(rc));
    }
}

void Http::Shutdown() {
    auto& state = TheState();
    // The worker has to be gone before curl_global_cleanup. A second call finds globalInit false
    // and skips that cleanup, so running again at exit is harmless.
    state.StopWorker();
    std::unordered_map<RequestId, HttpCallback> dropped;
    {
        std::lock_guard lock(state.mutex);
        state.finished.clear();
        dropped.swap(state.callbacks);
        if (state.globalInit && !state.globalInitFailed) curl_global_cleanup();
        state.globalInit = false;
        state.globalInitFailed = false;
    }
    // Callbacks are destroyed outside the lock: what they hold may make requests on the way out.
    dropped.clear();
}

RequestId Http::Get(std::string_view url, HttpCallback onDone, const HttpOptions& options) {
    Job job;
    // Copied because the caller's view need not outlive this call, while the job waits in the
    // queue.
    job.url = std::string(url);
    return Submit(std::move(job), std::move(onDone), options);
}

RequestId Http::Post(std::string_view url, std::string body, std::string_view contentType,
                     HttpCallback onDone, const HttpOptions& options) {
    Job job;
    job.post = true;
    job.url = std::string(url);
    job.body = std::move(body);
    job.contentType = std::string(contentType);
    return Submit(std::move(job), std::move(onDone), options);
}

bool Http::Cancel(RequestId id) {
    auto& state = TheState();
    // Declared outside the locked block so the callback is destroyed after the mutex is released;
    // what it captured may call Http again.
    HttpCallback dropped;
    {
        std::lock_guard lock(state.mutex);
        const auto it = state.callbacks.find(id);
        if (it == state.callbacks.end()) return false;
        dropped = std::move(it->second);
        state.callbacks.erase(it);
        std::erase_if(state.queue, [id](const Job& job) { return job.id == id; });
        std::erase_if(state.finished, [id](const Finished& done) { return done.id == id; });
        if (state.inFlight == id) state.abortInFlight = true;
    }
    return true;
}

void Http::Poll() {
    auto& state = TheState();
    // Results are collected first and run afterwards. A request that a callback makes is delivered
    // by a later Poll at the earliest, even if it is refused at once, so this loop always ends.
    std::vector<std::pair<HttpCallback, HttpResponse>> deliveries;
    {
        std::lock_guard lock(state.mutex);
        while (!state.finished.empty()) {
            Finished done = std::move(state.finished.front());
            state.finished.pop_front();
            const auto it = state.callbacks.find(done.id);
            if (it == state.callbacks.end()) continue;
            deliveries.emplace_back(std::move(it->second), std::move(done.response));
            state.callbacks.erase(it);
        }
    }
    // Outside the lock: a callback may make the next request.
    for (auto& [callback, response] : deliveries) {
        // Calling an empty std::function would throw, so a request may be made without a callback.
        if (callback) callback(response);
    }
}

size_t Http::PendingCount() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    // Counts queued, running and finished requests alike, since each keeps its entry until Poll or
    // Cancel removes it.
    return state.callbacks.size();
}

void Http::SetCaFile(std::string path) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.caFile = std::move(path);
}

std::string Http::CaFile() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.caFile;
}

void Http::SetMaxBodyBytes(size_t bytes) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    // Copied into each job by Submit, so requests already queued keep the old limit.
    state.maxBodyBytes = bytes;
}

}  // namespace Quorrel::Platform
