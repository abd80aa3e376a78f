// What the running program keeps of a password: nothing in its memory once shown, no core file,
// and bounded memory whatever it is sent.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/launch.h"

namespace {

using namespace yelt_test;

#if defined(__linux__)

// Returns the needles found anywhere in the readable memory of `pid`, or nothing if its memory
// cannot be read at all.
std::optional<std::vector<std::string>> found_in_memory(pid_t pid,
                                                        const std::vector<std::string>& needles) {
  const std::string proc = "/proc/" + std::to_string(pid);
  const int mem = open((proc + "/mem").c_str(), O_RDONLY);
  if (mem < 0) return std::nullopt;
  std::ifstream maps(proc + "/maps");
  std::size_t longest = 0;
  for (const std::string& n : needles) longest = std::max(longest, n.size());

  std::vector<std::string> found;
  std::string line;
  std::vector<char> chunk;
  while (std::getline(maps, line)) {
    // "start-end perms ...", the addresses in hexadecimal.
    std::istringstream fields(line);
    unsigned long start = 0, end = 0;
    char dash = 0;
    std::string perms;
    if (!(fields >> std::hex >> start >> dash >> end >> perms) || dash != '-') continue;
    // AddressSanitizer's shadow memory spans terabytes of readable but untouched pages, and
    // holds nothing but the sanitizer's own bytes; no mapping of the program's is that large.
    if (perms.empty() || perms[0] != 'r' || end - start > (1ul << 32)) continue;
    // Chunks overlap by a needle's length, so that none is missed at a chunk's edge.
    constexpr std::size_t chunk_size = 1 << 20;
    for (unsigned long at = start; at < end; at += chunk_size) {
      const std::size_t want = std::min<std::size_t>(chunk_size + longest, end - at);
      chunk.resize(want);
      const ssize_t n = pread(mem, chunk.data(), want, static_cast<off_t>(at));
      if (n <= 0) break;  // [vvar] and the like cannot be read; they hold nothing of ours
      const std::string_view seen(chunk.data(), static_cast<std::size_t>(n));
      for (const std::string& needle : needles) {
        if (seen.find(needle) != std::string_view::npos &&
            std::find(found.begin(), found.end(), needle) == found.end()) {
          found.push_back(needle);
        }
      }
    }
  }
  close(mem);
  return found;
}

// Waits until `pid` sleeps, that is, until it is blocked reading its next answer.
bool sleeping(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t after_name = all.rfind(") ");
    if (after_name != std::string::npos && all.compare(after_name + 2, 1, "S") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Everything of one game that must not outlive it.
struct game_secrets {
  std::string typed_word;
  std::string word_in_password;
  std::string password;
  std::string longest_drawn_run;  // the element list holds the draws around the word in order

  std::vector<std::string> all() const {
    return {typed_word, word_in_password, password, longest_drawn_run};
  }
};

// One of the program's own texts, which its memory always holds: finding it shows that the
// search saw the program's memory at all.
const std::string always_there = "that I'm the master of my fate and of my cyberfate as well";

// Plays one game on `t` from the letters question on, and returns its secrets once the menu
// waits for an answer.
game_secrets play_game(terminal& t, const std::string& typed_word,
                       const std::string& word_in_password) {
  game_secrets s{typed_word, word_in_password, "", ""};
  EXPECT_TRUE(t.answer("LETTERS would you like in your new password?\r\n\r\n", "40\r"));
  EXPECT_TRUE(t.answer("SYMBOLS would please you?\r\n\r\n", "10\r"));
  EXPECT_TRUE(t.answer("NUMBERS would be your key to happiness?\r\n\r\n", "10\r"));
  EXPECT_TRUE(t.answer("Enter the word, or type No if no.\r\n\r\n", typed_word + "\r"));
  EXPECT_TRUE(t.wait_for_text("\r\n>>>> "));
  const std::size_t from = t.screen().size();
  EXPECT_TRUE(t.wait_for_text(" <<<<\r\n"));
  const std::size_t begin = t.screen().rfind(">>>> ", from) + 5;
  s.password = t.screen().substr(begin, t.screen().rfind(" <<<<") - begin);
  EXPECT_TRUE(t.wait_for_text("Press enter if you want to create a new password again.\r\n\r\n"));

  const std::size_t word_at = s.password.find(word_in_password);
  EXPECT_NE(std::string::npos, word_at) << s.password;
  const std::string before = s.password.substr(0, word_at);
  const std::string after = s.password.substr(word_at + word_in_password.size());
  s.longest_drawn_run = before.size() > after.size() ? before : after;
  EXPECT_EQ(60u, before.size() + after.size()) << s.password;
  return s;
}

TEST(SecretsTest, NothingOfAGameIsLeftInMemoryWhileTheMenuWaits) {
  terminal t;
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.answer("(Yes / No)\r\n\r\n", "yes\r"));
  ASSERT_TRUE(t.answer("Press Enter to start the Yelt Password Generator Game\r\n\r\n", "\r"));

  // Spaces, a comma and an apostrophe make the word as typed differ from the word as it
  // stands in the password.
  const game_secrets first = play_game(t, "Quokka, O'Tuxedo Zebu", "QuokkaOTuxedoZebu");
  ASSERT_TRUE(sleeping(t.pid()));
  std::vector<std::string> needles = first.all();
  needles.push_back(always_there);
  const auto after_first = found_in_memory(t.pid(), needles);
  if (!after_first) {
    GTEST_SKIP() << "cannot read the program's memory: reading a process that is not dumpable "
                    "needs CAP_SYS_PTRACE";
  }
  EXPECT_EQ(std::vector<std::string>{always_there}, *after_first);

  t.type("\r");
  const game_secrets second = play_game(t, "Wombat; Yak", "Wombat;Yak");
  ASSERT_TRUE(sleeping(t.pid()));
  for (const std::string& s : second.all()) needles.push_back(s);
  const auto after_second = found_in_memory(t.pid(), needles);
  ASSERT_TRUE(after_second.has_value());
  EXPECT_EQ(std::vector<std::string>{always_there}, *after_second);
}

#else

TEST(SecretsTest, NothingOfAGameIsLeftInMemoryWhileTheMenuWaits) {
  GTEST_SKIP() << "reads the program's memory through /proc, which only Linux has";
}

#endif

// Starts `argv` with core dumps unlimited, in `dir`, on an input pipe that stays open; sends
// SIGQUIT once `ready` has been written (at once if `ready` is empty) and returns the status.
int quit_with_cores_allowed(const char* const* argv, const std::string& dir,
                            const std::string& ready) {
  int in_pipe[2], out_pipe[2], exec_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(exec_pipe) != 0) return -1;
  // The signal must not reach the child before the exec, when its core limit is in place.
  fcntl(exec_pipe[1], F_SETFD, FD_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    close(exec_pipe[0]);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_CORE, &unlimited) != 0 || signal(SIGQUIT, SIG_DFL) == SIG_ERR) {
      _exit(could_not_open);
    }
    if (chdir(dir.c_str()) != 0) _exit(could_not_open);
    dup2(in_pipe[0], STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    close(in_pipe[1]);
    close(out_pipe[0]);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(could_not_exec);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(exec_pipe[1]);
  char byte;
  while (read(exec_pipe[0], &byte, 1) > 0) {
  }
  close(exec_pipe[0]);
  std::string output;
  while (!ready.empty() && output.find(ready) == std::string::npos) {
    char buffer[4096];
    const ssize_t n = read(out_pipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  kill(pid, SIGQUIT);
  const int status = wait_for(pid, patience);
  close(in_pipe[1]);
  close(out_pipe[0]);
  return status;
}

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

// Removes `dir` and the files directly in it.
void remove_dir(const std::string& dir) {
  for (const std::string& name : files_in(dir)) unlink((dir + "/" + name).c_str());
  rmdir(dir.c_str());
}

TEST(SecretsTest, QuitSignalLeavesNoCoreFile) {
  char calibration_dir[] = "/tmp/yelt-core-XXXXXX";
  char program_dir[] = "/tmp/yelt-core-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(calibration_dir));
  ASSERT_NE(nullptr, mkdtemp(program_dir));

  // A program that does nothing about core dumps shows whether this machine writes them here.
  const char* const sleeper[] = {"/bin/sleep", "30", nullptr};
  const int calibration = quit_with_cores_allowed(sleeper, calibration_dir, "");
  const bool machine_writes_cores =
      WIFSIGNALED(calibration) && WCOREDUMP(calibration) && !files_in(calibration_dir).empty();
  remove_dir(calibration_dir);
  if (!machine_writes_cores) {
    remove_dir(program_dir);
    GTEST_SKIP() << "this machine writes no core file into the working directory (see "
                    "/proc/sys/kernel/core_pattern), so their absence would prove nothing";
  }

  const char* const yelt[] = {program, nullptr};
  const int status = quit_with_cores_allowed(yelt, program_dir, "(Yes / No)\n\n");
  const std::vector<std::string> left = files_in(program_dir);
  remove_dir(program_dir);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGQUIT, WTERMSIG(status));
  EXPECT_FALSE(WCOREDUMP(status));
  EXPECT_EQ(std::vector<std::string>{}, left);
}

TEST(SecretsTest, EndlessLineKeepsMemoryBounded) {
  const outcome short_session = run_program({.input = "yes\n"});
  ASSERT_TRUE(WIFEXITED(short_session.status)) << short_session.status;
  // 100 MiB with no line feed at all, as the answer to the disclaimer.
  const outcome endless = run_program({.input = "\n", .filler = std::size_t{100} << 20});
  ASSERT_TRUE(WIFEXITED(endless.status)) << endless.status;
  EXPECT_EQ(0, WEXITSTATUS(endless.status));
  // The bound is 1 MiB a line; a few MiB on top of a short session's peak leaves room for the
  // line buffer's growth and nothing like the 100 MiB of the line.
  EXPECT_LT(endless.peak_kib, short_session.peak_kib + 4L * 1024)
      << "short session " << short_session.peak_kib << " KiB";
}

}  // namespace
