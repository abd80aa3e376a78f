// Fixed keys for tests: every draw in the test suite is reproducible.
#ifndef YELT_TESTS_TEST_KEYS_H_
#define YELT_TESTS_TEST_KEYS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "composer/random_source.h"

namespace yelt_test {

using key = std::array<std::byte, composer::random_source::key_size>;

// A key whose byte i is first + i * step (mod 256).
constexpr key make_key(std::uint8_t first, std::uint8_t step = 0) {
  key k{};
  for (std::size_t i = 0; i < k.size(); ++i) {
    k[i] = static_cast<std::byte>(first + i * step);
  }
  return k;
}

}  // namespace yelt_test

#endif  // YELT_TESTS_TEST_KEYS_H_
