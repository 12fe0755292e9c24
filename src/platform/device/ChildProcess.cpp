/*
 * Runs one external program at a time and turns its wait status into an exit code or a signal
 * number. A pid_ above zero means a child that has still to be waited for. Poll and Wait pass a
 * collected status to Reaped, which clears pid_ and sets ended_. Start, move assignment and the
 * destructor call Kill first, so a child that is still held is not dropped unreaped. On systems
 * without spawn support, Start only reports an error and the other process calls are stubs.
 */
#include "platform/device/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define QUORREL_HAS_SPAWN 1
extern char** environ;
#endif

namespace Quorrel::Platform {

ChildProcess::~ChildProcess() { Kill(); }

// The members' default initialisers have already run here, so the Kill inside the assignment finds
// pid_ at -1 and does nothing.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // Overwriting pid_ would lose the only handle on a child this object already has, so that
    // child is ended and reaped first.
    Kill();
    // The source goes back to the never-started state, so its destructor cannot kill the child
    // that moved here.
    pid_ = std::exchange(other.pid_, -1);
    lastPid_ = std::exchange(other.lastPid_, -1);
    ended_ = std::exchange(other.ended_, false);
    exitCode_ = std::exchange(other.exitCode_, -1);
    signal_ = std::exchange(other.signal_, 0);
  }
  return *this;
}

std::string ChildProcess::Describe() const {
  if (!ended_) return pid_ > 0 ? "is running" : "was never started";
  // The signal is tested first because exitCode_ stays at -1 when a signal ended the child.
  if (signal_ != 0) return "was killed by signal " + std::to_string(signal_) + " (" + strsignal(signal_) + ")";
  return "exited with status " + std::to_string(exitCode_);
}

#ifdef QUORREL_HAS_SPAWN

bool ChildProcess::Start(const Options& options, std::string& error) {
  Kill();
  // The old result is cleared before anything can fail, so after a failed start Describe says "was
  // never started" and not how the previous child ended.
  ended_ = false;
  exitCode_ = -1;
  signal_ = 0;
  const std::string program = options.program.string();
  // posix_spawn may report a missing program only as exit status 127; say it plainly instead.
  if (access(program.c_str(), X_OK) != 0) {
    error = program + ": cannot be run: " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> texts;
  texts.push_back(program);
  texts.insert(texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  // argv points into the strings in texts, so the pointers are taken only once texts is complete;
  // a later push_back could move the strings and leave them dangling.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  const std::string out = options.outputFile.empty() ? "/dev/null" : options.outputFile.string();
  const std::string err = options.errorFile.empty() ? "/dev/null" : options.errorFile.string();
  // Reading standard input gives the child end of file at once instead of sharing this process's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The child gets none of this process's files (its store, its sockets).
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  // A group of its own: a kill reaches anything it starts, and a terminal's Ctrl+C meant for
  // this process does not.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Group 0 means the child leads a group whose id equals its own pid, which is what lets Kill
  // address the group as -pid_.
  short flags = POSIX_SPAWN_SETPGROUP;
  // Signals this process ignores or blocks are the child's own business.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  flags |= POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  // The group, mask and default-signal settings above take effect only when their flags are set
  // here.
  posix_spawnattr_setflags(&attributes, flags);

  pid_t pid = -1;
  // posix_spawn returns the error number itself, so the message below uses that result and not
  // errno.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    error = program + ": cannot be started: " + std::strerror(failed);
    return false;
  }
  pid_ = pid;
  lastPid_ = pid;
  return true;
}

// Exit status 3 gives exitCode_ 3 and leaves signal_ at 0; death by SIGKILL gives signal_ 9 and
// leaves exitCode_ at -1, so Succeeded is false.
void ChildProcess::Reaped(int status) {
  pid_ = -1;
  ended_ = true;
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
}

bool ChildProcess::Poll() {
  // With no child to watch, ended_ tells a finished child (true) from one never started (false).
  if (pid_ <= 0) return ended_;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  while (done < 0 && errno == EINTR) done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return false;
  if (done < 0) {
    // Reaped elsewhere (or never ours): nothing is left to watch.
    pid_ = -1;
    ended_ = true;
    return true;
  }
  Reaped(status);
  return true;
}

void ChildProcess::Wait() {
  // Reaped sets pid_ to -1, which ends the loop; an interrupted wait goes round again, and with no
  // child the loop is not entered.
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, 0);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      pid_ = -1;
      ended_ = true;
      return;
    }
    Reaped(status);
  }
}

void ChildProcess::Kill() {
  // This guard matters: with pid_ at -1 the calls below would include kill(-1, SIGKILL), which
  // signals every process this user may signal.
  if (pid_ <= 0) return;
  // The group first, then the child itself, in case it left the group.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  // Until this wait the system keeps the child's pid reserved, even if it has already exited, so
  // the signals above cannot hit an unrelated process.
  Wait();
}

// Where /proc/self/exe does not exist, read_symlink sets ec instead of throwing and the result is
// an empty path.
std::filesystem::path ChildProcess::ThisProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self;
}

#else

bool ChildProcess::Start(const Options& options, std::string& error) {
  error = options.program.string() + ": cannot be started: this system runs no other programs";
  return false;
}
void ChildProcess::Reaped(int) {}
bool ChildProcess::Poll() { return ended_; }
void ChildProcess::Wait() {}
void ChildProcess::Kill() {}
std::filesystem::path ChildProcess::ThisProgram() { return {}; }

#endif

}  // namespace Quorrel::Platform
