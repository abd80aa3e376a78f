// The console dialogue: start-up, the password game, the after-password menu and the main loop.
#ifndef YELT_DIALOGUE_DIALOGUE_H_
#define YELT_DIALOGUE_DIALOGUE_H_

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "composer/random_source.h"

namespace dialogue {

// Where the dialogue reads its answers and writes its texts.
struct console {
  std::istream& in;
  std::ostream& out;
};

// Writes `text` and one line feed.
void show_line(console& con, std::string_view text);

// Writes `prompt` as it is, flushes, and returns the next line of input without its line feed;
// a last line without one counts too. Returns nothing once the input has ended or either
// stream has failed.
std::optional<std::string> ask_line(console& con, std::string_view prompt);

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

}  // namespace dialogue

#endif  // YELT_DIALOGUE_DIALOGUE_H_
