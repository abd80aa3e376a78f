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

// A ChaCha20 keystream, keyed once. Every refill rekeys from the stream itself, and forget()
// wipes what has been handed out, so the state held in memory never reveals draws already
// made. Not thread-safe; neither copyable nor movable, so that no two sources can ever hand
// out the same stream.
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

  // Wipes the part of the stream already handed out, so that no draw made so far can be read
  // back from memory. Later draws are the same as without it.
  void forget();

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

  // Sixteen ChaCha20 blocks a refill: the first key_size bytes become the next key, the rest are
  // handed out.
  static constexpr std::size_t stream_size = std::size_t{16} * 64;

  std::array<std::uint8_t, key_size> key_{};
  std::array<std::uint8_t, stream_size> stream_{};
  std::size_t used_ = stream_size;
};

}  // namespace composer

#endif  // YELT_COMPOSER_RANDOM_SOURCE_H_
