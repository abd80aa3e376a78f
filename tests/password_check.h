// Checks of a password's make-up, shared by the composition tests and its fuzz target.
#ifndef YELT_TESTS_PASSWORD_CHECK_H_
#define YELT_TESTS_PASSWORD_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace yelt_test {

// The alphabets, written out again so that a change to the program's own fails the tests.
inline constexpr std::string_view test_letters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view test_numbers = "0123456789";
inline constexpr std::string_view test_symbols = "!#$%&()*+";

// Returns whether `rest` holds exactly the asked numbers of characters of each alphabet.
inline bool drawn_as_asked(std::string_view rest, std::size_t nr_letters, std::size_t nr_numbers,
                           std::size_t nr_symbols) {
  std::size_t l = 0, n = 0, s = 0;
  for (const char c : rest) {
    if (test_letters.find(c) != std::string_view::npos) {
      ++l;
    } else if (test_numbers.find(c) != std::string_view::npos) {
      ++n;
    } else if (test_symbols.find(c) != std::string_view::npos) {
      ++s;
    } else {
      return false;
    }
  }
  return l == nr_letters && n == nr_numbers && s == nr_symbols;
}

// Returns whether `password` is `word_run`, unbroken, with exactly the asked draws around it.
inline bool composed_as_asked(const std::string& password, std::string_view word_run,
                              std::size_t nr_letters, std::size_t nr_numbers,
                              std::size_t nr_symbols) {
  for (std::size_t at = 0; at + word_run.size() <= password.size(); ++at) {
    if (password.compare(at, word_run.size(), word_run) != 0) continue;
    std::string rest = password;
    rest.erase(at, word_run.size());
    if (drawn_as_asked(rest, nr_letters, nr_numbers, nr_symbols)) return true;
  }
  return false;
}

}  // namespace yelt_test

#endif  // YELT_TESTS_PASSWORD_CHECK_H_
