/*
 * Answers one client at a time on a background thread, which waits for a connection, reads its
 * headers, counts the request, sends the current reply and closes. The constructor starts that
 * thread only if the listening socket opened. The destructor raises stop_ and joins the thread
 * before closing the socket, so Serve() does not poll a closed descriptor.
 */
#include "support/RawReplyServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/LoopbackHttpsServer.h"

namespace Quorrel::Testing {

namespace {

// Up to the blank line that ends the request's headers, or a second of silence.
void ReadHeaders(int client) {
  std::string data;
  char buffer[4096];
  // The second is a limit on the whole read, so a client that trickles bytes does not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (data.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{client, POLLIN, 0};
    if (poll(&readable, 1, 20) <= 0) continue;
    const ssize_t got = read(client, buffer, sizeof(buffer));
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::move(reply)) {
  listenFd_ = ListenOnLoopback(&port_);
  if (listenFd_ >= 0) thread_ = std::thread([this] { Serve(); });
}

RawReplyServer::~RawReplyServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
}

void RawReplyServer::SetReply(std::string reply) {
  std::lock_guard lock(mutex_);
  reply_ = std::move(reply);
}

void RawReplyServer::Serve() {
  while (!stop_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // The 20 ms timeout brings the loop back to check stop_; a blocking accept would leave the
    // destructor stuck in join().
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ReadHeaders(client);
    ++requests_;
    std::string reply;
    {
      // Copied under the lock, so a slow send does not hold up SetReply().
      std::lock_guard lock(mutex_);
      reply = reply_;
    }
    size_t sent = 0;
    while (sent < reply.size()) {
      // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
      // ends the test process.
      const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    shutdown(client, SHUT_RDWR);
    close(client);
  }
}

}  // namespace Quorrel::Testing
