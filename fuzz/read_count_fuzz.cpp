// Count reading on arbitrary bytes, checked against a second, plainer reading of the same form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "dialogue/dialogue.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the form digit string by digit string: the value is only computed once the digits,
// leading zeros dropped, are known to be few enough to fit.
std::optional<std::int64_t> plain_reading(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (const char c : s) {
    if (!is_digit(c)) return std::nullopt;
  }
  if (negative) return 0;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  if (s.size() > 7) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : s) value = value * 10 + (c - '0');
  if (value > 1'000'000) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  if (dialogue::read_count(answer) != plain_reading(answer)) std::abort();
  return 0;
}
