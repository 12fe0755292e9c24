#pragma once
// ChildProcess: another program run beside this one and watched without blocking. It starts
// with posix_spawn from a list of arguments (no shell: a path is never read as a command), in a
// process group of its own, so a kill stops whatever it started too. Its standard output and
// error go to files, so nothing it writes can fill a pipe and stall it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Quorrel::Platform {

class ChildProcess {
 public:
  struct Options {
    std::filesystem::path program;      // an executable file; PATH is not searched
    std::vector<std::string> arguments;  // after the program's own name
    std::filesystem::path outputFile;    // standard output; empty: discarded
    std::filesystem::path errorFile;     // standard error; empty: discarded
  };

  ChildProcess() = default;
  ~ChildProcess();  // kills a child still running
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False, with the reason in `error`, when the program cannot be started.
  bool Start(const Options& options, std::string& error);
  // Never blocks: true once the child has ended (it is then reaped).
  bool Poll();
  // Blocks until the child has ended.
  void Wait();
  // Stops the child and everything in its process group, and reaps it.
  void Kill();

  bool Running() const { return pid_ > 0; }
  int Id() const { return lastPid_; }
  // After it ended: true when it exited with status 0.
  bool Succeeded() const { return ended_ && exitCode_ == 0; }
  // "exited with status 1", "was killed by signal 11 (Segmentation fault)".
  std::string Describe() const;

  // The running program's own executable, for starting copies of it; empty when unknown.
  static std::filesystem::path ThisProgram();

 private:
  void Reaped(int status);

  int pid_ = -1;      // while running
  int lastPid_ = -1;  // the child's id, kept after it ended
  bool ended_ = false;
  int exitCode_ = -1;  // when it exited
  int signal_ = 0;     // when a signal ended it
};

}  // namespace Quorrel::Platform
