// Runs the built program as a user would: on a terminal, on pipes and files, and at its edges.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* program = YELT_PROGRAM;
constexpr auto patience = std::chrono::seconds(20);

// Waits for `pid` to end, for at most `limit`; returns its wait status, or -1 if it did not end.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct outcome {
  int status;  // as waitpid gives it
  std::string output;
};

// Runs the program with `args`, standard input from a file holding `input` (or from the
// path `input_path` if given) and standard output to a pipe (or to `output_path`).
outcome run_program(const std::string& input, std::vector<std::string> args = {},
                    const char* input_path = nullptr, const char* output_path = nullptr) {
  char input_file[] = "/tmp/yelt-e2e-XXXXXX";
  const int input_fd = mkstemp(input_file);
  if (input_fd < 0) return {-1, "mkstemp failed"};
  if (write(input_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    return {-1, "write failed"};
  }
  close(input_fd);
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return {-1, "pipe failed"};

  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input_path ? input_path : input_file, O_RDONLY);
    const int out = output_path ? open(output_path, O_WRONLY) : out_pipe[1];
    if (in < 0 || out < 0) _exit(125);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    close(out_pipe[0]);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  close(out_pipe[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out_pipe[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out_pipe[0]);
  unlink(input_file);
  return {wait_for(pid, patience), output};
}

const std::string typical_input = "yes\n\n8\n2\n4\nno\n\n16\n4\n4\nRex\n";

TEST(EndToEndTest, PipedSessionEndsWithStatusZeroWhenInputEnds) {
  const outcome o = run_program(typical_input);
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_EQ(0, WEXITSTATUS(o.status));
  EXPECT_EQ(0u, o.output.find("\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n"));
  // Two passwords, then the second menu prompt is the last thing written.
  const std::size_t first = o.output.find("\n>>>> ");
  ASSERT_NE(std::string::npos, first);
  const std::size_t second = o.output.find("\n>>>> ", first + 1);
  ASSERT_NE(std::string::npos, second);
  EXPECT_EQ(14u, o.output.find(" <<<<", first) - first - 6);
  EXPECT_EQ(27u, o.output.find(" <<<<", second) - second - 6);
  const std::string menu =
      ">\n Type 'i' to see the recommended process again \n"
      "Press enter if you want to create a new password again.\n\n";
  EXPECT_EQ(o.output.size() - menu.size(), o.output.rfind(menu));
}

TEST(EndToEndTest, TwoRunsMakeDifferentPasswords) {
  const outcome a = run_program(typical_input);
  const outcome b = run_program(typical_input);
  ASSERT_FALSE(a.output.empty());
  EXPECT_NE(a.output, b.output);
}

TEST(EndToEndTest, ArgumentsAreIgnored) {
  const outcome o = run_program("", {"--help", "-n", "5"});
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_EQ(0, WEXITSTATUS(o.status));
  EXPECT_EQ(0u, o.output.find("\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n"));
  EXPECT_EQ(o.output.size() - 12, o.output.rfind("(Yes / No)\n\n"));
}

TEST(EndToEndTest, UnwritableOutputStopsWithFailure) {
  std::string endless = "yes\n\n";
  for (int i = 0; i < 1000; ++i) endless += "5\n5\n5\nno\n\n";
  const outcome o = run_program(endless, {}, nullptr, "/dev/full");
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_NE(0, WEXITSTATUS(o.status));
}

TEST(EndToEndTest, UnreadableInputEndsWithStatusOne) {
  // Reading a directory fails with EISDIR rather than reaching an end.
  const outcome o = run_program("", {}, "/");
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_EQ(1, WEXITSTATUS(o.status));
}

// The program on a pseudo-terminal, typed at only once each prompt has reached the screen.
class terminal {
 public:
  terminal() {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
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

  void type(const std::string& keys) {
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size()));
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
  std::size_t seen_ = 0;
};

TEST(EndToEndTest, TerminalSessionAndInterrupt) {
  terminal t;
  ASSERT_TRUE(t.started());
  // The terminal turns each line feed into CR LF; a prompt's closing blank line shows that the
  // whole prompt was flushed before the program waits for its answer.
  ASSERT_TRUE(t.wait_for_text("/// WELCOME TO THE YELT PASSWORD GENERATOR ///"));
  ASSERT_TRUE(t.wait_for_text("(Yes / No)\r\n\r\n")) << t.screen();
  t.type("No\r");
  ASSERT_TRUE(t.wait_for_text("(Yes / No)\r\n\r\n")) << t.screen();
  t.type("Yes\r");
  ASSERT_TRUE(t.wait_for_text("GOD DOESN'T EXIST.")) << t.screen();
  ASSERT_TRUE(t.wait_for_text("Press Enter to start the Yelt Password Generator Game\r\n\r\n"));
  t.type("\r");
  ASSERT_TRUE(t.wait_for_text("LETTERS would you like in your new password?\r\n\r\n"));
  t.type("8\r");
  ASSERT_TRUE(t.wait_for_text("SYMBOLS would please you?\r\n\r\n"));
  t.type("2\r");
  ASSERT_TRUE(t.wait_for_text("NUMBERS would be your key to happiness?\r\n\r\n"));
  t.type("4\r");
  // The ellipsis reaches the terminal as the three UTF-8 bytes of U+2026.
  ASSERT_TRUE(t.wait_for_text("a poem\xE2\x80\xA6)\r\n"));
  ASSERT_TRUE(t.wait_for_text("Enter the word, or type No if no.\r\n\r\n"));
  t.type("no\r");
  ASSERT_TRUE(t.wait_for_text("\r\n>>>> ")) << t.screen();
  const std::size_t password_at = t.screen().size();
  ASSERT_TRUE(t.wait_for_text(" <<<<\r\n"));
  EXPECT_EQ(14u, t.screen().rfind(" <<<<") - (t.screen().rfind(">>>> ", password_at) + 5));
  ASSERT_TRUE(t.wait_for_text("Press enter if you want to create a new password again.\r\n\r\n"));
  t.type("i\r");
  ASSERT_TRUE(t.wait_for_text("8) Turn on your internet connection"));
  ASSERT_TRUE(t.wait_for_text("> Press enter if you want to create a new password again.\r\n\r\n"));
  t.type("\r");
  ASSERT_TRUE(t.wait_for_text("LETTERS would you like in your new password?\r\n\r\n"));

  t.type("\x03");  // Ctrl-C
  const int status = wait_for(t.pid(), std::chrono::seconds(5));
  ASSERT_NE(-1, status) << "still running after Ctrl-C";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGINT, WTERMSIG(status));
}

}  // namespace
