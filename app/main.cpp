// Entry point: shuts secrets out of core dumps, keys the random source from the system and runs
// the dialogue on the terminal's own descriptors.
#include <sys/resource.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <istream>
#include <ostream>

#include "composer/random_source.h"
#include "dialogue/dialogue.h"

namespace {

// A core file would put every password in memory on disk behind the user's back. On Linux a
// process that is not dumpable also keeps other processes of the same user out of its memory.
bool core_dumps_off() {
  const rlimit none{0, 0};
  if (setrlimit(RLIMIT_CORE, &none) != 0) return false;
#if defined(__linux__)
  if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) return false;
#endif
  return true;
}

}  // namespace

int main() {
  if (!core_dumps_off()) return 1;
  composer::random_source source = composer::random_source::from_os();
  dialogue::fd_buffer input(STDIN_FILENO);
  dialogue::fd_buffer output(STDOUT_FILENO);
  std::istream in(&input);
  std::ostream out(&output);
  dialogue::console con{in, out};
  return dialogue::run(con, source);
}
