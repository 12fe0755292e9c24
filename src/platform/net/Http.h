#pragma once
// Http: HTTPS requests (feedback, connectivity checks) that never hold up a frame.
//
// Get and Post are called on the main thread and return at once with an id. One worker thread,
// started with the first request, runs the requests one at a time with libcurl; Poll, called
// by the engine once a frame on the main thread, hands finished results to their callbacks.
// Callbacks therefore always run on the main thread, inside Poll, and never on the worker.
//
// Peer and host verification are always on. "ok" means the transfer completed and the server
// answered 2xx; an unreachable host, a bad certificate, a timeout, an oversized body or any
// other status is ok = false with a reason in error. Only http and https URLs are fetched,
// and redirects are not followed.
//
// Init (curl_global_init) must run on the main thread before any other thread uses libcurl;
// the first Get or Post calls it when the engine has not. Shutdown stops the worker, drops
// requests that have not been delivered (their callbacks never run) and may be followed by
// Init again; it also runs at exit.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quorrel::Platform {

using RequestId = uint64_t;  // never 0

struct HttpResponse {
    bool ok = false;    // transfer complete and status 2xx
    long status = 0;    // the HTTP status, 0 when no answer arrived
    std::string body;   // what the server sent, also for error statuses
    std::string error;  // empty when ok
};

struct HttpOptions {
    long timeoutMs = 10000;  // the whole request; values <= 0 mean the default
    std::string caFile;      // PEM file of trusted roots; empty: Http::SetCaFile's, else the system's
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class Http {
public:
    static void Init();
    static void Shutdown();

    static RequestId Get(std::string_view url, HttpCallback onDone,
                         const HttpOptions& options = {});
    static RequestId Post(std::string_view url, std::string body, std::string_view contentType,
                          HttpCallback onDone, const HttpOptions& options = {});

    // Drops a request that has not been delivered; its callback will not run. A request in
    // flight is aborted. Returns false when the id is unknown or already delivered.
    static bool Cancel(RequestId id);

    // Main thread, once a frame: runs the callbacks of finished requests, oldest first.
    static void Poll();
    // Requests made and not yet delivered or cancelled.
    static size_t PendingCount();

    // The trusted roots for requests that name none (tests point this at their own CA).
    static void SetCaFile(std::string path);
    static std::string CaFile();
    // Larger bodies fail the request rather than fill memory. Default 8 MiB.
    static void SetMaxBodyBytes(size_t bytes);
};

}  // namespace Quorrel::Platform
