// The console dialogue: start-up, the password game, the after-password menu and the main loop.
#ifndef YELT_DIALOGUE_DIALOGUE_H_
#define YELT_DIALOGUE_DIALOGUE_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <streambuf>
#include <string_view>
#include <vector>

#include "composer/random_source.h"
#include "composer/secret.h"

namespace dialogue {

// Where the dialogue reads its answers and writes its texts. Lines are read straight from the
// input's stream buffer, so a buffer that throws on a failed read makes `in` bad, whatever the
// standard library; the program's own fd_buffer does so.
struct console {
  std::istream& in;
  std::ostream& out;
};

// The longest answer line taken, its line feed not counted. A longer line is read to its end
// without being stored, so memory stays bounded whatever the input.
inline constexpr std::size_t max_answer_size = 1'048'576;

// Writes `text` and one line feed.
void show_line(console& con, std::string_view text);

// Writes the pieces one after the other and one line feed, as show_line of their joined text
// would, without joining them into a copy.
void show_line(console& con, std::initializer_list<std::string_view> pieces);

// Writes `prompt` as it is, flushes, and returns the next line of input without its line feed;
// a last line without one counts too. A line longer than max_answer_size is not taken: the
// prompt is shown again at once and another line read. Returns nothing once the input has
// ended or either stream has failed. Every line read is wiped once dropped, and so is what the
// input buffer held of it where the buffer supports that (fd_buffer does).
std::optional<composer::secret_string> ask_line(console& con, std::string_view prompt);

// Like ask_line for a prompt that takes any line: reads one line of any length and drops it.
// Returns false once the input has ended or either stream has failed.
[[nodiscard]] bool wait_for_line(console& con, std::string_view prompt);

// Returns whether `answer` is `word` when ASCII letters are compared without regard to case.
// Nothing is trimmed, and other bytes must match exactly.
bool equals_ignoring_case(std::string_view answer, std::string_view word);

// The largest count the game takes for one kind of character.
inline constexpr std::int64_t max_count = 1'000'000;

// Returns the count an answer states: a decimal whole number, optionally with ASCII white space
// around it and one sign directly before its ASCII digits. Any number below zero, however long,
// comes back as 0 (none of that kind). Returns nothing for any other answer or above max_count.
std::optional<std::int64_t> read_count(std::string_view answer);

// Each step below returns false once the input has ended or a stream has failed, and then the
// program stops without writing anything more.

// One pass from the four questions to the framed password. Draws only from `source`.
[[nodiscard]] bool game(console& con, composer::random_source& source);

// The banner, the warnings, the disclaimer, the recommended process and the start prompt.
[[nodiscard]] bool start_up(console& con);

// Asks the disclaimer until it is answered yes.
[[nodiscard]] bool check(console& con);

// Shows the eight recommended steps under their header.
void recommended_process(console& con);

// The menu after a password; returns true when the next game is due.
[[nodiscard]] bool lastcheck(console& con);

// Runs start-up once, then games and menus until the input ends. Returns the exit status:
// 0 when the input ended, 1 when reading or writing failed.
int run(console& con, composer::random_source& source);

// A stream buffer over a file descriptor that the program owns, for the terminal. It wipes
// input once the console has consumed it (at each sync) and output once written, and it tells
// a failed read from the end of input itself: the end returns EOF, a failure throws
// std::system_error (which the console turns into a bad stream), on every standard library.
// Reads and writes are retried on EINTR; a failed write makes the stream fail.
class fd_buffer : public std::streambuf {
 public:
  explicit fd_buffer(int fd);
  // Writes out what is pending; a failure is ignored, as the stream has already reported it
  // at the last flush before any read.
  ~fd_buffer() override;
  fd_buffer(const fd_buffer&) = delete;
  fd_buffer& operator=(const fd_buffer&) = delete;

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool write_pending();

  int fd_;
  std::vector<char, composer::wiping_allocator<char>> buffer_;
};

}  // namespace dialogue

#endif  // YELT_DIALOGUE_DIALOGUE_H_
