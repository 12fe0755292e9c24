#pragma once
// A plain-HTTP server on 127.0.0.1 that answers every request with the exact bytes it was given
// (well-formed or not) and closes the connection: for testing how Http copes with what a server,
// or anything between, may send. The fuzz targets use it too.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace Quorrel::Testing {

class RawReplyServer {
 public:
  explicit RawReplyServer(std::string reply = {});
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  bool ok() const { return listenFd_ >= 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void SetReply(std::string reply);
  // Requests answered so far.
  int requests() const { return requests_; }

 private:
  void Serve();

  std::mutex mutex_;
  std::string reply_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace Quorrel::Testing
