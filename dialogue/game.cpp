// The password game: four questions, one composed password, framed.

#include "composer/compose_password.h"
#include "dialogue/dialogue.h"

namespace dialogue {
namespace {

// Shown first in every game, so each game's output opens with this divider before the letters
// question.
constexpr std::string_view separator = "\n\n>>>>>>>>>>>>>>>>>>>>>>>\n\n";
constexpr std::string_view letters_question =
    "So, now, how many LETTERS would you like in your new password?\n\n";
constexpr std::string_view symbols_question = "\n\nAnd how many SYMBOLS would please you?\n\n";
constexpr std::string_view numbers_question =
    "\n\nThen, how many NUMBERS would be your key to happiness?\n\n";
// The one character outside ASCII, the ellipsis U+2026, is spelled in UTF-8 bytes so that no
// compiler setting can re-encode it.
constexpr std::string_view word_question =
    "\n\nFinally, is there a particular WORD \n"
    "that you would like to see at a random place of your password? \n"
    "(Your dog's name, your credit card number, a poem\xE2\x80\xA6)\n"
    "\n"
    "Don't use your credit card number. \n"
    "Don't use any identifying information.\n"
    "\n"
    "Enter the word, or type No if no.\n\n";
// Matched with equals_ignoring_case against the whole answer, so "No" and "NO" mean no word, but
// "no " with a trailing space becomes a three-character word.
constexpr std::string_view no_word = "no";
constexpr std::string_view result_separator = "\n\n>>>>>>>>>>>>>>>>>>>>>>>";
constexpr std::string_view result_before =
    "\n\n/// YOUR YELT CERTIFIED NEW UNSAFE PASSWORD IS: \n\n\n\n>>>> ";
constexpr std::string_view result_after =
    " <<<<\n\n\n\nWe hope you'll enjoy it and have a safe and happy trip through the internet.\n\n";
constexpr std::string_view farewell =
    "It was a pleasure to have you on board. The temperature is 28 degrees. We wish you a lovely "
    "day.\n\n";

// The same six characters read_count trims from both ends, so "8\r" from CR LF input still reads
// as 8.
constexpr std::string_view white_space = " \t\n\v\f\r";

// Asks `question` until its answer is a count; nothing is shown between the tries.
std::optional<std::int64_t> ask_count(console& con, std::string_view question) {
  // A rejected answer just repeats the same question; only a missing answer from ask_line (end of
  // input or failure) ends the loop.
  for (;;) {
    const std::optional<composer::secret_string> answer = ask_line(con, question);
    if (!answer) return std::nullopt;
    if (const std::optional<std::int64_t> count = read_count(*answer)) return count;
  }
}

}  // namespace

std::optional<std::int64_t> read_count(std::string_view answer) {
  const std::size_t first = answer.find_first_not_of(white_space);
  if (first == std::string_view::npos) return std::nullopt;
  // find_last_not_of cannot return npos here, because a non-space was found at first; the length
  // last - first + 1 keeps both ends, so " 42 " becomes "42".
  answer = answer.substr(first, answer.find_last_not_of(white_space) - first + 1);

  bool negative = false;
  if (answer.front() == '+' || answer.front() == '-') {
    negative = answer.front() == '-';
    answer.remove_prefix(1);
  }
  // A bare sign such as "+" or "-" has no digits left and is refused.
  if (answer.empty()) return std::nullopt;

  std::int64_t value = 0;
  // Once value passes max_count it stops growing, so it stays at most max_count * 10 + 9 however
  // many digits follow; "0012" reads as 12, and "1 2" fails at the space.
  for (const char c : answer) {
    if (c < '0' || c > '9') return std::nullopt;
    // Past the bound the digits still have to be checked, but the value no longer matters.
    if (value <= max_count) value = value * 10 + (c - '0');
  }
  // Any negative count, even one with more digits than fit, reads as 0 rather than failing: " -12
  // " gives 0.
  if (negative) return 0;
  // Only a value within max_count is returned; a larger one makes ask_count repeat its question.
  if (value > max_count) return std::nullopt;
  return value;
}

// Returns false as soon as any answer is missing, which ends run's loop before lastcheck; the
// questions come in the order letters, symbols, numbers, then word.
bool game(console& con, composer::random_source& source) {
  show_line(con, separator);
  const std::optional<std::int64_t> nr_letters = ask_count(con, letters_question);
  if (!nr_letters) return false;
  const std::optional<std::int64_t> nr_symbols = ask_count(con, symbols_question);
  if (!nr_symbols) return false;
  const std::optional<std::int64_t> nr_numbers = ask_count(con, numbers_question);
  if (!nr_numbers) return false;
  const std::optional<composer::secret_string> your_word = ask_line(con, word_question);
  if (!your_word) return false;

  std::optional<std::string_view> word;
  // Any other answer, an empty line included, is used as the word; the view stays valid because
  // your_word lives until game returns.
  if (!equals_ignoring_case(*your_word, no_word)) word = *your_word;
  // compose_password takes numbers before symbols, the reverse of the order in which they were
  // asked.
  const composer::secret_string password =
      composer::compose_password(*nr_letters, *nr_numbers, *nr_symbols, word, source);

  show_line(con, result_separator);
  // The password is passed as one piece between its frames.
  show_line(con, {result_before, password, result_after});
  show_line(con, farewell);
  return true;
}

}  // namespace dialogue
