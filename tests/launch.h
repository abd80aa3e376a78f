// Starting the built program for the end-to-end tests: on files and pipes, or on a terminal.
#ifndef YELT_TESTS_LAUNCH_H_
#define YELT_TESTS_LAUNCH_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace yelt_test {

inline constexpr const char* program = YELT_PROGRAM;
inline constexpr auto patience = std::chrono::seconds(20);

// Exit statuses of a launching child that never reached the program.
inline constexpr int could_not_open = 125;
inline constexpr int could_not_exec = 127;

// Waits for `pid` to end, for at most `limit`; returns its wait status, or -1 if it did not end.
// Fills `usage` with what the process used, if given.
inline int wait_for(pid_t pid, std::chrono::milliseconds limit, rusage* usage = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    rusage ignored{};
    if (wait4(pid, &status, WNOHANG, usage != nullptr ? usage : &ignored) == pid) return status;
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Returns the peak resident memory in KiB that `usage` reports.
inline long peak_kib(const rusage& usage) {
#if defined(__APPLE__)
  return usage.ru_maxrss / 1024;  // bytes there
#else
  return usage.ru_maxrss;
#endif
}

// How to start the program. Standard input is a file holding `input` and then `filler` bytes
// 'y' unless `input_path` names another file or `close_input` closes it; standard output is a
// pipe the test reads unless `output_path` names a file or `output_unread` closes the pipe's
// reading end before the program starts.
struct launch {
  std::string input{};
  std::size_t filler = 0;
  std::vector<std::string> args{};
  const char* input_path = nullptr;
  bool close_input = false;
  const char* output_path = nullptr;
  bool output_unread = false;
};

struct outcome {
  int status;  // as waitpid gives it, or -1 if the program did not end in time
  std::string output;
  long peak_kib;
};

// Writes all of `data` to `fd`; false if it cannot.
inline bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The peak memory that the program reports is the launching process's too, from before the
// exec, so the filler is written a chunk at a time rather than held whole.
inline bool write_input(int fd, const launch& how) {
  if (!write_all(fd, how.input)) return false;
  const std::string chunk(1 << 16, 'y');
  for (std::size_t left = how.filler; left > 0;) {
    const std::size_t n = std::min(left, chunk.size());
    if (!write_all(fd, std::string_view(chunk).substr(0, n))) return false;
    left -= n;
  }
  return true;
}

inline outcome run_program(launch how) {
  char input_file[] = "/tmp/yelt-e2e-XXXXXX";
  const int input_fd = mkstemp(input_file);
  if (input_fd < 0) return {-1, "mkstemp failed", 0};
  const bool written = write_input(input_fd, how);
  close(input_fd);
  if (!written) {
    unlink(input_file);
    return {-1, "write failed", 0};
  }
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return {-1, "pipe failed", 0};
  if (how.output_unread) close(out_pipe[0]);

  const pid_t pid = fork();
  if (pid == 0) {
    // Whatever the test runner inherited, a write to a pipe nobody reads must raise SIGPIPE.
    if (signal(SIGPIPE, SIG_DFL) == SIG_ERR) _exit(could_not_open);
    const int in = how.close_input
                       ? -1
                       : open(how.input_path != nullptr ? how.input_path : input_file, O_RDONLY);
    const int out = how.output_path != nullptr ? open(how.output_path, O_WRONLY) : out_pipe[1];
    if ((in < 0 && !how.close_input) || out < 0) _exit(could_not_open);
    if (how.close_input) {
      close(STDIN_FILENO);
    } else {
      dup2(in, STDIN_FILENO);
    }
    dup2(out, STDOUT_FILENO);
    if (!how.output_unread) close(out_pipe[0]);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& a : how.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(could_not_exec);
  }
  close(out_pipe[1]);
  std::string output;
  if (!how.output_unread) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_pipe[0], buffer, sizeof buffer)) > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out_pipe[0]);
  }
  rusage usage{};
  const int status = wait_for(pid, patience, &usage);
  // Only once the program has ended: until then it may not yet have opened its input.
  unlink(input_file);
  return {status, output, peak_kib(usage)};
}

// The program on a pseudo-terminal, typed at only once each prompt has reached the screen.
class terminal {
 public:
  terminal() {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(program, program, static_cast<char*>(nullptr));
      _exit(could_not_exec);
    }
  }
  ~terminal() {
    if (pid_ > 0 && wait_for(pid_, std::chrono::milliseconds(0)) == -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& screen() const { return screen_; }

  // Reads until `text` appears after what earlier waits consumed; false on timeout.
  bool wait_for_text(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const std::size_t at = screen_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Waits for `prompt` as wait_for_text does, then types `keys`; false if it never came.
  [[nodiscard]] bool answer(const std::string& prompt, const std::string& keys) {
    if (!wait_for_text(prompt)) return false;
    type(keys);
    return true;
  }

  void type(const std::string& keys) {
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size()));
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
  std::size_t seen_ = 0;
};

}  // namespace yelt_test

#endif  // YELT_TESTS_LAUNCH_H_
