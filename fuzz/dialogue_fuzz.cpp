// A whole run driven by arbitrary input with a fixed key: everything written must be one of the
// program's own texts, in whole pieces, with passwords only where a password belongs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogue/dialogue.h"
#include "tests/password_check.h"
#include "tests/transcript.h"

namespace {

bool is_password_character(char c) {
  using namespace yelt_test;
  return test_letters.find(c) != std::string_view::npos ||
         test_numbers.find(c) != std::string_view::npos ||
         test_symbols.find(c) != std::string_view::npos;
}

// Returns whether `output` is made only of whole texts of the program.
bool only_own_texts(std::string_view output, std::string_view input) {
  using namespace yelt_test;
  const std::string fixed[] = {
      start_up_opening, ask_disclaimer, recommended,       closing_remark,
      ask_start,        game_opening,   ask_letters,       ask_symbols,
      ask_numbers,      ask_word,       ask_after_process, ask_menu,
  };
  const std::string result = game_result("\x01");
  const std::string_view result_before = std::string_view(result).substr(0, result.find('\x01'));
  const std::string_view result_after = std::string_view(result).substr(result.find('\x01') + 1);

  while (!output.empty()) {
    // The result block first: its opening line is also the start of a game's opening.
    if (output.starts_with(result_before)) {
      output.remove_prefix(result_before.size());
      const std::size_t end = output.find(result_after);
      if (end == std::string_view::npos) return false;
      // A password holds drawn characters and, at most, what the user typed as a word.
      for (const char c : output.substr(0, end)) {
        if (!is_password_character(c) && input.find(c) == std::string_view::npos) return false;
      }
      output.remove_prefix(end + result_after.size());
      continue;
    }
    bool matched = false;
    for (const std::string& text : fixed) {
      if (output.starts_with(text)) {
        output.remove_prefix(text.size());
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  dialogue::console con{in, out};
  static constexpr std::array<std::byte, composer::random_source::key_size> key{};
  composer::random_source source(key);
  if (dialogue::run(con, source) != 0) std::abort();
  if (!only_own_texts(out.str(), input)) std::abort();
  return 0;
}
