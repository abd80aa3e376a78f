// The program's one source of randomness: uniform draws from a ChaCha20 keystream.
#ifndef YELT_COMPOSER_RANDOM_SOURCE_H_
#define YELT_COMPOSER_RANDOM_SOURCE_H_

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace composer {

// A ChaCha20 keystream, keyed once. Every refill rekeys from the stream itself, so the state
// held in memory never reveals draws already made. Not thread-safe; neither copyable nor
// movable, so that no two sources can ever hand out the same stream.
class random_source {
 public:
  static constexpr std::size_t key_size = 32;

  // Keyed with 32 bytes from the operating system. Aborts if it cannot get them: there is no
  // weaker fallback.
  [[nodiscard]] static random_source from_os();

  // The same key gives the same draws, on every platform.
  explicit random_source(std::span<const std::byte, key_size> key);
  ~random_source();

  random_source(const random_source&) = delete;
  random_source& operator=(const random_source&) = delete;

  // Returns a value uniformly distributed in [0, bound), with no modulo bias.
  // REQUIRES: bound > 0
  std::uint32_t below(std::uint32_t bound);

  // Puts `items` in uniformly random order (Fisher-Yates, driven by below()).
  // REQUIRES: items.size() < 2^32
  template <typename T>
  void shuffle(std::span<T> items) {
    assert(items.size() <= UINT32_MAX);
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = below(static_cast<std::uint32_t>(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  struct os_key {};
  explicit random_source(os_key);

  std::uint32_t next_word();
  void refill();

  static constexpr std::size_t block_size = 64;
  static constexpr std::size_t buffer_size = 16 * block_size;

  std::array<std::uint8_t, key_size> key_{};
  std::array<std::uint8_t, buffer_size> buffer_{};
  std::size_t used_ = buffer_size;
};

}  // namespace composer

#endif  // YELT_COMPOSER_RANDOM_SOURCE_H_
