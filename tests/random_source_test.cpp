// The random source: real ChaCha20, reproducible per key, bounded draws and shuffles uniform.
#include "composer/random_source.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "tests/chi_square.h"
#include "tests/test_keys.h"

namespace {

using composer::random_source;
using yelt_test::make_key;

TEST(RandomSourceTest, DrawsComeFromTheChaCha20Keystream) {
  // ChaCha20 with an all-zero key and nonce starts with the published test vector
  // 76b8e0ad a0f13d90 ... (32 bytes) da41597c 5157488d 7724e03f ...; the first 32 bytes become
  // the next key, so the draws start at da41597c. below(2^32 - 1) returns the word less one.
  random_source source(make_key(0));
  EXPECT_EQ(0x7c5941d9u, source.below(0xffffffffu));
  EXPECT_EQ(0x8d485750u, source.below(0xffffffffu));
  EXPECT_EQ(0x3fe02476u, source.below(0xffffffffu));
}

TEST(RandomSourceTest, SameKeyGivesSameDrawsAndOtherKeysDiffer) {
  random_source a(make_key(7, 3));
  random_source b(make_key(7, 3));
  random_source c(make_key(8, 3));
  std::vector<std::uint32_t> from_a, from_b, from_c;
  // Enough draws to cross several refills of the internal buffer.
  for (int i = 0; i < 2000; ++i) {
    from_a.push_back(a.below(1000003));
    from_b.push_back(b.below(1000003));
    from_c.push_back(c.below(1000003));
  }
  EXPECT_EQ(from_a, from_b);
  EXPECT_NE(from_a, from_c);
}

TEST(RandomSourceTest, DrawsStayBelowTheirBound) {
  random_source source(make_key(1, 1));
  for (const std::uint32_t bound : {1u, 2u, 9u, 10u, 52u, 0x80000001u, 0xffffffffu}) {
    SCOPED_TRACE(bound);
    for (int i = 0; i < 5000; ++i) ASSERT_LT(source.below(bound), bound);
  }
}

TEST(RandomSourceTest, BoundedDrawHasNoBias) {
  // With bound = 3 * 2^30 the multiply-shift alone maps the words 4k and 4k+1 to the same
  // value 3k, so values divisible by 3 would come half the time instead of a third; the
  // rejection of the low products is what evens them out.
  random_source source(make_key(2, 5));
  constexpr std::uint32_t bound = 0xc0000000u;
  std::vector<std::size_t> by_remainder(3);
  for (int i = 0; i < 30000; ++i) ++by_remainder[source.below(bound) % 3];
  EXPECT_LT(yelt_test::chi_square(by_remainder), yelt_test::chi_square_critical_2);
}

TEST(RandomSourceTest, DrawsFollowTheRekeyedStreamAcrossRefills) {
  // The stream worked out here from ChaCha20 itself: each refill is 1024 bytes of ChaCha20
  // under the current key with a zero nonce; its first 32 bytes are the next key and the rest
  // are handed out as little-endian words. A power-of-two bound never rejects, so below(16)
  // is the top four bits of each word.
  const yelt_test::key key = make_key(9, 1);
  std::array<unsigned char, 32> k{};
  std::memcpy(k.data(), key.data(), k.size());
  std::vector<std::uint32_t> expected;
  const std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> nonce{};
  while (expected.size() < 1000) {
    std::array<unsigned char, 1024> block{};
    crypto_stream_chacha20(block.data(), block.size(), nonce.data(), k.data());
    std::memcpy(k.data(), block.data(), k.size());
    for (std::size_t at = 32; at < block.size(); at += 4) {
      const std::uint32_t word = std::uint32_t{block[at]} | std::uint32_t{block[at + 1]} << 8 |
                                 std::uint32_t{block[at + 2]} << 16 |
                                 std::uint32_t{block[at + 3]} << 24;
      expected.push_back(word >> 28);
    }
  }
  random_source source(key);
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(expected[i], source.below(16)) << i;
}

TEST(RandomSourceTest, ShuffleMakesEveryOrderEquallyLikely) {
  random_source source(make_key(3, 7));
  std::map<std::array<int, 4>, std::size_t> seen;
  for (int i = 0; i < 24 * 400; ++i) {
    std::array<int, 4> items{0, 1, 2, 3};
    source.shuffle(std::span<int>(items));
    ++seen[items];
  }
  ASSERT_EQ(24u, seen.size());
  std::vector<std::size_t> counts;
  counts.reserve(seen.size());
  for (const auto& [order, n] : seen) counts.push_back(n);
  EXPECT_LT(yelt_test::chi_square(counts), yelt_test::chi_square_critical_23);
}

TEST(RandomSourceTest, ShuffleKeepsTheItems) {
  random_source source(make_key(4));
  std::vector<int> items(1000);
  for (int i = 0; i < 1000; ++i) items[static_cast<std::size_t>(i)] = i / 3;
  std::vector<int> shuffled = items;
  source.shuffle(std::span<int>(shuffled));
  EXPECT_NE(items, shuffled);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(items, shuffled);
}

TEST(RandomSourceTest, ShufflingFewerThanTwoItemsDrawsNothing) {
  random_source used(make_key(5));
  random_source fresh(make_key(5));
  std::vector<int> none;
  std::vector<int> one{42};
  used.shuffle(std::span<int>(none));
  used.shuffle(std::span<int>(one));
  EXPECT_EQ(42, one[0]);
  EXPECT_EQ(fresh.below(0xffffffffu), used.below(0xffffffffu));
}

TEST(RandomSourceTest, ForgetWipesTheDrawsMadeAndChangesNoLaterDraw) {
  random_source source(make_key(6));
  random_source twin(make_key(6));
  // below(2^32 - 1) returns the stream's word less one; the words are little-endian.
  std::vector<std::array<unsigned char, 4>> words;
  words.reserve(8);
  for (int i = 0; i < 8; ++i) {
    const std::uint32_t word = source.below(0xffffffffu) + 1;
    twin.below(0xffffffffu);
    words.push_back({static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                     static_cast<unsigned char>(word >> 16),
                     static_cast<unsigned char>(word >> 24)});
  }
  const auto held = [&source](const std::array<unsigned char, 4>& word) {
    const auto* begin = reinterpret_cast<const unsigned char*>(&source);
    const auto* end = begin + sizeof source;
    return std::search(begin, end, word.begin(), word.end()) != end;
  };
  // The test can see the draws where they are kept...
  EXPECT_TRUE(std::all_of(words.begin(), words.end(), held));
  source.forget();
  // ...and after forget() none is left.
  EXPECT_TRUE(std::none_of(words.begin(), words.end(), held));
  for (int i = 0; i < 300; ++i) ASSERT_EQ(twin.below(1000), source.below(1000)) << i;
}

TEST(RandomSourceTest, OsKeyedSourcesDiffer) {
  random_source a = random_source::from_os();
  random_source b = random_source::from_os();
  std::vector<std::uint32_t> from_a, from_b;
  for (int i = 0; i < 8; ++i) {
    from_a.push_back(a.below(0xffffffffu));
    from_b.push_back(b.below(0xffffffffu));
  }
  // 256 bits alike by chance is not a risk worth a flaky test.
  EXPECT_NE(from_a, from_b);
}

}  // namespace
