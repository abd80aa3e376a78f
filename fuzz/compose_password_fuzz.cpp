// compose_password with small counts and an arbitrary word: checks the password's make-up.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "composer/compose_password.h"
#include "tests/password_check.h"

namespace {

// A count from two bytes: -1000 to 3095, so negatives and zero turn up often.
std::int64_t count_from(const std::uint8_t* p) { return (p[0] << 8 | p[1]) % 4096 - 1000; }

// A count at or below zero asks for no characters, so -1000 counts as 0 drawn.
std::size_t asked(std::int64_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Seven bytes are needed: three two-byte counts and one flag byte; whatever follows is the word,
  // possibly empty.
  if (size < 7) return 0;
  const std::int64_t nr_letters = count_from(data);
  const std::int64_t nr_numbers = count_from(data + 2);
  const std::int64_t nr_symbols = count_from(data + 4);
  // Only the low bit of the seventh byte chooses between a word and none.
  const bool has_word = (data[6] & 1) != 0;
  const std::string_view word(reinterpret_cast<const char*>(data + 7), size - 7);

  std::string run;  // what the word must leave, unbroken
  if (has_word) {
    // The word minus brackets, apostrophes, commas and spaces, as the word_run cases in the
    // composition tests expect: "O'Brien, Mary" leaves "OBrienMary".
    std::copy_if(word.begin(), word.end(), std::back_inserter(run), [](char c) {
      return std::string_view("[]', ").find(c) == std::string_view::npos;
    });
  }
  // A fixed key (first byte 7, the rest zero) makes any failing input reproduce the same password.
  static constexpr std::array<std::byte, composer::random_source::key_size> key{std::byte{7}};
  composer::random_source source(key);
  const std::string password(
      composer::compose_password(nr_letters, nr_numbers, nr_symbols,
                                 has_word ? std::optional<std::string_view>(word) : std::nullopt,
                                 source)
          .view());

  const std::size_t drawn = asked(nr_letters) + asked(nr_numbers) + asked(nr_symbols);
  // The length must be the positive counts plus the kept word characters, e.g. counts 3, -5, 2
  // with word "[ab]" give 3 + 0 + 2 + 2 = 7.
  if (password.size() != drawn + run.size()) std::abort();
  if (!yelt_test::composed_as_asked(password, run, asked(nr_letters), asked(nr_numbers),
                                    asked(nr_symbols))) {
    std::abort();
  }
  return 0;
}
