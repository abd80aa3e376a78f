// Runs one program with standard input from a file and output discarded, and prints its wall
// time in seconds and its peak resident memory in KiB: what the session benchmark needs, on
// Linux and macOS alike, without GNU time or a shell's clock.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    (void)std::fputs("usage: run_timed INPUT PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(argv[1], O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(125);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  if (pid < 0) return 1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
#if defined(__APPLE__)
  const long peak_kib = usage.ru_maxrss / 1024;  // bytes there
#else
  const long peak_kib = usage.ru_maxrss;
#endif
  std::printf("%.6f %ld\n", took.count(), peak_kib);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
