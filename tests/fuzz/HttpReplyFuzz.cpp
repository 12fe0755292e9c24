// HTTP replies: a loopback server answers two requests in a row with the input's bytes, as a
// broken server or anything between it and the phone might; every request is answered through
// Poll with a result that says what happened, and nothing reads freed memory.
#include "FuzzSupport.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/net/Http.h"
#include "support/RawReplyServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel::Platform;
  static Quorrel::Testing::RawReplyServer server;
  if (!server.ok()) Quorrel::Fuzz::Fail("no loopback server");
  server.SetReply(std::string(Quorrel::Fuzz::Text(data, size)));
  HttpOptions options;
  options.timeoutMs = 3000;
  for (int request = 0; request < 2; ++request) {
    auto done = std::make_shared<std::optional<HttpResponse>>();
    Http::Get(server.Url(), [done](const HttpResponse& response) { *done = response; }, options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*done && std::chrono::steady_clock::now() < deadline) {
      Http::Poll();
      if (!*done) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!*done) Quorrel::Fuzz::Fail("a request was never answered");
    const HttpResponse& response = **done;
    if (response.ok != (response.status >= 200 && response.status < 300 && response.error.empty()))
      Quorrel::Fuzz::Fail("ok disagrees with the status and the error");
    if (!response.ok && response.error.empty()) Quorrel::Fuzz::Fail("a failed request with no reason");
  }
  return 0;
}
