#include "support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Quorrel::Testing {

namespace {

using namespace std::chrono_literals;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The carriage return is cut at the end because getline splits on the line feed alone: " 12\r"
// gives "12".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  const size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
// caller owns the returned descriptor; on failure the result is -1 and the port is left as it was.
int ListenOnLoopback(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof(address);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

namespace {

// Splits a request read so far into its head and the declared body length; false while the
// head is incomplete.
bool ParseHead(const std::string& data, ReceivedRequest& request, size_t& bodyStart, size_t& length) {
  // Example: "POST /x HTTP/1.1", "Content-Length: 5" and the body "hello" put the blank line at
  // offset 35, so the body starts at 39 and the request is whole at 39 + 5 = 44 bytes. Without a
  // Content-Length header the length stays 0 and the request ends with its head.
  const size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  std::istringstream head(data.substr(0, end));
  std::string line;
  std::getline(head, line);
  std::istringstream first(line);
  first >> request.method >> request.path;
  length = 0;
  while (std::getline(head, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    if (name == "content-type") request.contentType = value;
    if (name == "content-length") length = std::strtoul(value.c_str(), nullptr, 10);
  }
  bodyStart = end + 4;
  return true;
}

}  // namespace

std::string MakeTestCertificate(const std::filesystem::path& dir, const std::string& name,
                                const std::string& subjectAltName) {
  const std::filesystem::path log = dir / (name + ".log");
  // The key is written without a passphrase (-nodes), so the server can load it unattended, and
  // input comes from /dev/null so that openssl cannot wait at a prompt. Its output goes to the
  // log, which becomes the error text; an empty result means success.
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj " +
                              Quote("/CN=quorrel-test-" + name) + " -addext " + Quote("subjectAltName=" + subjectAltName) +
                              " -keyout " + Quote((dir / (name + ".key")).string()) + " -out " +
                              Quote((dir / (name + ".pem")).string()) + " >" + Quote(log.string()) + " 2>&1 </dev/null";
  if (std::system(command.c_str()) == 0) return {};
  std::ifstream in(log);
  std::stringstream said;
  said << in.rdbuf();
  return "openssl could not make the test certificate " + name + ": " + said.str();
}

const TestCertificates& TestCertificates::Get() {
  struct Made : TestCertificates {
    Made() {
      std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-certs-XXXXXX").string();
      if (!mkdtemp(pattern.data())) {
        error = "no temporary folder for the test certificates";
        return;
      }
      folder = pattern;
      error = MakeTestCertificate(folder, "loopback", "IP:127.0.0.1");
      if (error.empty()) error = MakeTestCertificate(folder, "elsewhere", "IP:127.0.0.2,DNS:feedback.example");
    }
    ~Made() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  };
  // Made on the first call and shared by the whole process; the destructor removes the folder at
  // exit.
  static const Made made;
  return made;
}

// Takes a port from the system and closes it again, so that connections to it are refused unless
// another program claims it meanwhile. Returns 0 if no port could be opened.
int UnusedLoopbackPort() {
  int port = 0;
  const int fd = ListenOnLoopback(&port);
  if (fd >= 0) close(fd);
  return port;
}

bool LoopbackAccepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return connected;
}

LoopbackHttpsServer::LoopbackHttpsServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                                         Answer answer)
    : answer_(answer) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  // Stored before the checks, so the destructor frees the context even when loading fails.
  context_ = context;
  if (!context || SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1) {
    error_ = "the test server could not load " + certificate.string() + " and its key";
    return;
  }
  listenFd_ = ListenOnLoopback(&port_);
  if (listenFd_ < 0) {
    error_ = "the test server could not listen on 127.0.0.1";
    return;
  }
  // Started last, once the context and the listening socket that the thread uses are ready. After
  // an error there is no thread, which is why the destructor tests joinable.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
  // The thread has to be told to stop and joined before the socket is closed and the context
  // freed, because it uses both until it returns.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackHttpsServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackHttpsServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Requests().size() >= count) return true;
    std::this_thread::sleep_for(10ms);
  }
  // One more look after the deadline catches a request that came in during the last sleep, and
  // makes a timeout of zero a plain check.
  return Requests().size() >= count;
}

void LoopbackHttpsServer::Serve() {
  // A client that hangs up early must not kill the test with SIGPIPE when this thread writes;
  // blocked here only, so one raised by the game's own network thread would still show.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  while (!stop_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // Waits 20 ms at a time, so a stop is noticed soon even when no client comes.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Handle(client);
    close(client);
  }
}

void LoopbackHttpsServer::Handle(int client) {
  // Reads block at most this long, so a client that stalls cannot hold the server.
  timeval limit{0, 200000};
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  SSL* tls = SSL_new(static_cast<SSL_CTX*>(context_));
  SSL_set_fd(tls, client);
  // A client that rejects the certificate ends up here: it is counted in failedHandshakes_ and
  // leaves no recorded request.
  if (SSL_accept(tls) != 1) {
    ++failedHandshakes_;
    SSL_free(tls);
    // OpenSSL keeps its errors in a queue per thread; a leftover entry could mislead SSL_get_error
    // for the next client.
    ERR_clear_error();
    return;
  }
  ReceivedRequest request;
  std::string data;
  size_t bodyStart = 0, length = 0;
  bool complete = false;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!stop_ && std::chrono::steady_clock::now() < deadline) {
    // Tested before each read, so a request that is already whole is not held up by waiting for
    // more bytes.
    if (ParseHead(data, request, bodyStart, length) && data.size() >= bodyStart + length) {
      complete = true;
      break;
    }
    char buffer[4096];
    // When the 0.2 s receive limit runs out, SSL_read reports WANT_READ; the loop then goes round
    // to check stop_ and the 5 s deadline again.
    const int got = SSL_read(tls, buffer, sizeof(buffer));
    if (got > 0)
      data.append(buffer, static_cast<size_t>(got));
    else if (SSL_get_error(tls, got) != SSL_ERROR_WANT_READ)
      break;  // the client closed or the connection broke
  }
  if (complete) {
    // Recorded before the answer goes out, so a test that has seen the reply also finds the
    // request. Bytes beyond the declared length are dropped.
    request.body = data.substr(bodyStart, length);
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  if (complete && answer_ == Answer::Silent) {
    // Keep the connection open without a word until the client gives up or the test ends.
    while (!stop_) {
      pollfd readable{client, POLLIN, 0};
      if (poll(&readable, 1, 20) > 0) {
        char buffer[256];
        const int got = SSL_read(tls, buffer, sizeof(buffer));
        if (got <= 0 && SSL_get_error(tls, got) != SSL_ERROR_WANT_READ) break;
      }
    }
  } else if (complete) {
    const std::string body = answer_ == Answer::Ok ? "{\"ok\":true}" : "{\"error\":\"internal\"}";
    const std::string status = answer_ == Answer::Ok ? "200 OK" : "500 Internal Server Error";
    // The length is taken from the body itself, 11 for the Ok answer, so the client knows where
    // the reply ends.
    const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
    // Sends the TLS closing notice, so the client can tell a finished reply from a broken
    // connection.
    SSL_shutdown(tls);
  }
  SSL_free(tls);
  ERR_clear_error();
}

}  // namespace Quorrel::Testing
