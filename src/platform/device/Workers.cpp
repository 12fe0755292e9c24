/*
 * Forks one child per piece of work and gathers each child's result through its own pipe. The
 * parent starts all the children, then polls the pipes until each has reached end of file, and
 * only then reaps the children and checks their exit codes. Results sit at the index of their
 * piece, whichever child finishes first.
 */
#include "platform/device/Workers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define QUORREL_HAS_FORK 1
#endif

namespace Quorrel::Platform {

#ifdef QUORREL_HAS_FORK

namespace {

// A pipe may accept only part of the text, so this loops until all of it is written and retries
// when a signal interrupts.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> Workers::Run(int count, const std::function<std::string(int)>& work,
                                                     std::string& error) {
  struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string out;
    bool open = true;
  };
  std::vector<Child> children(static_cast<size_t>(count));
  std::fflush(nullptr);  // nothing buffered may be written twice
  for (int i = 0; i < count; ++i) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      error = std::string("cannot make a pipe: ") + std::strerror(errno);
      return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      error = std::string("cannot start a worker: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (pid == 0) {
      close(pipeFds[0]);
      // The fork copied the parent's read ends of the earlier pipes; this child has no use for
      // them.
      for (int j = 0; j < i; ++j) close(children[static_cast<size_t>(j)].fd);
      const std::string result = work(i);
      const bool ok = WriteAll(pipeFds[1], result);
      close(pipeFds[1]);
      std::fflush(nullptr);
      // No destructors or exit handlers: they belong to the parent's copy of the world.
      _exit(ok ? 0 : 3);
    }
    // The parent must drop its write end before the next fork: end of file arrives only once no
    // process holds one.
    close(pipeFds[1]);
    children[static_cast<size_t>(i)].pid = pid;
    children[static_cast<size_t>(i)].fd = pipeFds[0];
  }

  // Read every pipe as it fills, so no child blocks on a full one.
  std::vector<pollfd> fds;
  size_t open = children.size();
  char buffer[1 << 16];
  while (open > 0) {
    fds.clear();
    for (const Child& c : children)
      if (c.open) fds.push_back({c.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot wait for the workers: ") + std::strerror(errno);
      break;
    }
    for (const pollfd& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (Child& c : children) {
        if (c.fd != p.fd || !c.open) continue;
        // Takes at most 65536 bytes a round, so a 150000-byte result needs at least three reads.
        const ssize_t n = read(c.fd, buffer, sizeof buffer);
        if (n > 0) {
          c.out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          close(c.fd);
          c.open = false;
          --open;
        }
      }
    }
  }

  std::vector<std::string> results;
  // Text already in error counts as a failure, so it must be empty on entry.
  bool failed = !error.empty();
  for (size_t i = 0; i < children.size(); ++i) {
    Child& c = children[i];
    if (c.open) close(c.fd);
    int status = 0;
    // Every child is waited for, even after a failure, so none stays a zombie.
    while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal counts as failure, like a nonzero exit; the first message is kept.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (!failed) error = "worker " + std::to_string(i) + " failed";
      failed = true;
    }
    results.push_back(std::move(c.out));
  }
  if (failed) return std::nullopt;
  return results;
}

#else

std::optional<std::vector<std::string>> Workers::Run(int count, const std::function<std::string(int)>& work,
                                                     std::string&) {
  std::vector<std::string> results;
  // Runs in the caller's own process, so side effects of the work stay.
  for (int i = 0; i < count; ++i) results.push_back(work(i));
  return results;
}

#endif

}  // namespace Quorrel::Platform
