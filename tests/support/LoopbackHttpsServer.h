#pragma once
// A real HTTPS server on 127.0.0.1 for tests of what the game sends: it runs on its own thread,
// serves TLS with a certificate the test made (MakeTestCertificate, through the openssl tool),
// keeps every request it read and answers each in the way the test chose. The client trusts it
// only when the test passes that certificate as its CA.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quorrel::Testing {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string contentType;  // the Content-Type header's value
  std::string body;
};

// A self-signed certificate and its key, <dir>/<name>.pem and <dir>/<name>.key, valid for the
// subjectAltName given ("IP:127.0.0.1"). Empty on success, else what openssl said.
std::string MakeTestCertificate(const std::filesystem::path& dir, const std::string& name,
                                const std::string& subjectAltName);

// The certificates the network tests share, made once per test process in a temporary folder
// that is removed at exit: "loopback" for IP:127.0.0.1, and "elsewhere", made out to another
// address, which host verification must refuse.
struct TestCertificates {
  static const TestCertificates& Get();
  std::filesystem::path Cert(const std::string& name) const { return folder / (name + ".pem"); }
  std::filesystem::path Key(const std::string& name) const { return folder / (name + ".key"); }

  std::filesystem::path folder;
  std::string error;  // empty when both were made
};

class LoopbackHttpsServer {
 public:
  enum class Answer {
    Ok,      // 200 with a small JSON body
    Error,   // 500
    Silent,  // reads the request and never answers, holding the connection open
  };

  LoopbackHttpsServer(const std::filesystem::path& certificate, const std::filesystem::path& key, Answer answer);
  ~LoopbackHttpsServer();
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  // Empty when the server is listening; else why it is not.
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string Url(const std::string& path = "") const;

  std::vector<ReceivedRequest> Requests() const;
  // TLS handshakes that failed (a client that refused the certificate).
  int FailedHandshakes() const { return failedHandshakes_; }
  // Waits on the test's thread; the server's own thread keeps serving.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Serve();
  void Handle(int client);

  Answer answer_;
  void* context_ = nullptr;  // SSL_CTX
  int listenFd_ = -1;
  int port_ = 0;
  std::string error_;
  std::atomic<bool> stop_{false};
  std::atomic<int> failedHandshakes_{0};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// A listening socket on 127.0.0.1 with a port the kernel chose (stored in *port), or -1.
int ListenOnLoopback(int* port);
// A port on 127.0.0.1 that nothing listens on (the kernel just handed it out and it was released).
int UnusedLoopbackPort();
// Whether something accepts connections on the port.
bool LoopbackAccepts(int port);

}  // namespace Quorrel::Testing
