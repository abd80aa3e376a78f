// Line-based console I/O over the streams the dialogue is given.
#include <istream>
#include <ostream>

#include "dialogue/dialogue.h"

namespace dialogue {

void show_line(console& con, std::string_view text) { con.out << text << '\n'; }

std::optional<std::string> ask_line(console& con, std::string_view prompt) {
  con.out << prompt;
  con.out.flush();
  // A prompt the user never saw must not be answered: a broken output stops the dialogue here.
  if (!con.out) return std::nullopt;
  std::string line;
  if (!std::getline(con.in, line)) return std::nullopt;
  return line;
}

bool equals_ignoring_case(std::string_view answer, std::string_view word) {
  if (answer.size() != word.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (lower(answer[i]) != lower(word[i])) return false;
  }
  return true;
}

}  // namespace dialogue
