// ChaCha20 draws with fast key erasure, and Lemire's unbiased bounded draw.
#include "composer/random_source.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace composer {
namespace {

// The key and the stream stay in memory for the whole run: kept out of swap where the system
// allows it. A refusal (an unprivileged RLIMIT_MEMLOCK) leaves them wiped on exit all the same.
void start(void* state, std::size_t size) {
  if (sodium_init() < 0) std::abort();
  (void)sodium_mlock(state, size);
}

}  // namespace

random_source random_source::from_os() { return random_source(os_key{}); }

random_source::random_source(os_key) {
  start(this, sizeof *this);
  // randombytes_buf never returns short: it aborts if the system cannot deliver.
  randombytes_buf(key_.data(), key_.size());
}

random_source::random_source(std::span<const std::byte, key_size> key) {
  start(this, sizeof *this);
  std::memcpy(key_.data(), key.data(), key_size);
}

// Wipes, then unlocks.
random_source::~random_source() { sodium_munlock(this, sizeof *this); }

// Each refill takes the next key from the stream itself and forgets the old one (Bernstein's
// fast key erasure), and overwrites the words already handed out; forget() wipes them sooner.
// A copy of this object's memory taken later cannot replay the draws already made. The nonce
// can stay zero because no key is ever used twice.
void random_source::refill() {
  static constexpr std::array<std::uint8_t, crypto_stream_chacha20_NONCEBYTES> nonce{};
  crypto_stream_chacha20(stream_.data(), stream_.size(), nonce.data(), key_.data());
  std::memcpy(key_.data(), stream_.data(), key_size);
  std::memset(stream_.data(), 0, key_size);
  used_ = key_size;
}

std::uint32_t random_source::next_word() {
  if (used_ + 4 > stream_size) refill();
  // Little-endian by definition, so the draws do not depend on the host's byte order.
  const std::uint8_t* p = stream_.data() + used_;
  const std::uint32_t word =
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  used_ += 4;
  return word;
}

// Wiping in bulk, rather than each word as it goes, keeps the draws' inner loop to a load.
void random_source::forget() { sodium_memzero(stream_.data(), used_); }

// Lemire, "Fast Random Integer Generation in an Interval" (2019). The high half of
// word * bound lies in [0, bound); it is uniform once the low half rejects the
// (2^32 mod bound) products that would otherwise make some results one draw more likely.
std::uint32_t random_source::below(std::uint32_t bound) {
  assert(bound > 0);
  std::uint64_t product = std::uint64_t{next_word()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{next_word()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace composer
