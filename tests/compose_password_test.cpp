// Password composition: what each request yields, exactly and in distribution.
#include "composer/compose_password.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/chi_square.h"
#include "tests/password_check.h"
#include "tests/test_keys.h"

namespace {

using composer::compose_password;
using composer::random_source;
using yelt_test::composed_as_asked;
using yelt_test::make_key;
using yelt_test::test_letters;
using yelt_test::test_numbers;
using yelt_test::test_symbols;

// The alphabets must match byte for byte and in order, because the known answers below depend on
// which index maps to which character.
TEST(AlphabetsTest, HoldExactlyTheirCharactersInOrder) {
  EXPECT_EQ(test_letters, composer::letters);
  EXPECT_EQ(test_numbers, composer::numbers);
  EXPECT_EQ(test_symbols, composer::symbols);
}

// One request and what it must produce; the drawn counts are the asked counts with negatives taken
// as zero.
struct composition_case {
  const char* name;
  std::int64_t nr_letters, nr_numbers, nr_symbols;
  // nullopt asks for no word; an empty word leaves an empty run in the same way.
  std::optional<std::string_view> word;
  // What the word leaves in the password, and the draws expected around it.
  std::string_view word_run;
  std::size_t letters_drawn, numbers_drawn, symbols_drawn;
};

TEST(ComposePasswordTest, YieldsTheAskedCharactersAndTheWordWhole) {
  constexpr std::int64_t most_negative = std::numeric_limits<std::int64_t>::min();
  // The most negative counts check that the minimum int64 yields no characters at all.
  const composition_case cases[] = {
      {"nothing asked", 0, 0, 0, std::nullopt, "", 0, 0, 0},
      {"word only", 0, 0, 0, "Rex", "Rex", 0, 0, 0},
      {"negative letters", -4, 0, 0, std::nullopt, "", 0, 0, 0},
      {"most negative counts", most_negative, most_negative, most_negative, "a", "a", 0, 0, 0},
      {"negative beside positive", -1, 3, 2, std::nullopt, "", 0, 3, 2},
      {"two three one", 2, 3, 1, std::nullopt, "", 2, 3, 1},
      {"names with comma space apostrophe", 5, 2, 2, "O'Brien, Mary", "OBrienMary", 5, 2, 2},
      {"square brackets", 3, 3, 3, "[a[b]]c", "abc", 3, 3, 3},
      {"only removed characters", 4, 0, 0, "[ ', ]", "", 4, 0, 0},
      {"quote backslash tab", 3, 1, 1, "say \"hi\"\\\tok", "say\"hi\"\\\tok", 3, 1, 1},
      {"non-ASCII letters", 2, 2, 2, "Zo\xC3\xAB \xE6\x97\xA5", "Zo\xC3\xAB\xE6\x97\xA5", 2, 2, 2},
      {"other punctuation and digits", 1, 1, 1, "a.b-c_9!?", "a.b-c_9!?", 1, 1, 1},
      {"empty word", 6, 4, 2, "", "", 6, 4, 2},
  };
  // One source serves every case and round, so each round draws from a later part of the stream
  // and the word's place changes.
  random_source source(make_key(11, 13));
  for (const composition_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Twenty rounds per case, because placement and order are random and one password could match
    // by chance.
    for (int round = 0; round < 20; ++round) {
      const std::string password(
          compose_password(c.nr_letters, c.nr_numbers, c.nr_symbols, c.word, source).view());
      ASSERT_EQ(c.word_run.size() + c.letters_drawn + c.numbers_drawn + c.symbols_drawn,
                password.size())
          << password;
      ASSERT_TRUE(composed_as_asked(password, c.word_run, c.letters_drawn, c.numbers_drawn,
                                    c.symbols_drawn))
          << password;
    }
  }
}

// With nothing drawn the word is the whole password, and with no word either the password is
// empty.
TEST(ComposePasswordTest, WordOfPlainLettersAloneComesBackUnchanged) {
  random_source source(make_key(12));
  EXPECT_EQ("Bella", compose_password(0, 0, 0, "Bella", source));
  EXPECT_EQ("", compose_password(0, 0, 0, std::nullopt, source));
}

// Recorded from this implementation when it was first made and checked by the tests above;
// they pin the stream, the bounded draw, the order of the draws and the shuffle, so the same key
// and request give these passwords on every platform and in every later version.
TEST(ComposePasswordTest, KnownAnswers) {
  struct known_answer {
    yelt_test::key key;
    std::int64_t nr_letters, nr_numbers, nr_symbols;
    std::optional<std::string_view> word;
    std::string_view password;
  };
  // "Rex's toy" must appear as "Rexstoy" and "[x]" as "x", both unbroken inside the drawn
  // characters.
  const known_answer cases[] = {
      {make_key(0), 8, 4, 2, std::nullopt, "40X%4z7CBvmf(l"},
      {make_key(1, 1), 16, 4, 4, std::nullopt, "ge$0hwl+jBf2c)#Q5Ylzc5qO"},
      {make_key(0xa5, 0x3b), 5, 3, 2, "Rex's toy", "3!#RexstoyndJE60p"},
      {make_key(0xff, 0xff), 0, 10, 0, "[x]", "4576376856x"},
  };
  for (const known_answer& c : cases) {
    SCOPED_TRACE(c.password);
    // A fresh source per case, so each answer depends only on its own key and request.
    random_source source(c.key);
    EXPECT_EQ(c.password,
              compose_password(c.nr_letters, c.nr_numbers, c.nr_symbols, c.word, source));
  }
}

TEST(ComposePasswordTest, SameKeyAndRequestGiveTheSamePassword) {
  random_source a(make_key(9, 9));
  random_source b(make_key(9, 9));
  EXPECT_EQ(compose_password(20, 5, 5, "word", a), compose_password(20, 5, 5, "word", b));
}

// Counts how often each entry of `alphabet` appears in passwords of that alphabet alone.
std::vector<std::size_t> tally(std::string_view alphabet, std::int64_t nr_letters,
                               std::int64_t nr_numbers, std::int64_t nr_symbols) {
  // The same key on every call keeps each alphabet's counts identical from run to run.
  random_source source(make_key(21, 17));
  std::vector<std::size_t> counts(alphabet.size());
  // One hundred passwords: 520 letters each give 52,000 letter draws, 200 numbers each give
  // 20,000, and 180 symbols each give 18,000.
  for (int i = 0; i < 100; ++i) {
    const composer::secret_string password =
        compose_password(nr_letters, nr_numbers, nr_symbols, std::nullopt, source);
    for (const char c : password.view()) {
      const std::size_t at = alphabet.find(c);
      // A character outside the alphabet is reported and left out of the counts.
      if (at == std::string_view::npos)
        ADD_FAILURE() << "drew " << c;
      else
        ++counts[at];
    }
  }
  return counts;
}

TEST(ComposePasswordTest, EveryEntryOfEachAlphabetIsEquallyLikely) {
  struct alphabet_case {
    const char* name;
    std::string_view alphabet;
    std::int64_t nr_letters, nr_numbers, nr_symbols;
    double critical;
  };
  // Each critical value uses degrees of freedom one less than the number of entries in that
  // alphabet.
  const alphabet_case cases[] = {
      {"letters", test_letters, 520, 0, 0, yelt_test::chi_square_critical_51},
      {"numbers", test_numbers, 0, 200, 0, yelt_test::chi_square_critical_9},
      {"symbols", test_symbols, 0, 0, 180, yelt_test::chi_square_critical_8},
  };
  for (const alphabet_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> counts =
        tally(c.alphabet, c.nr_letters, c.nr_numbers, c.nr_symbols);
    // The first entry is where an off-by-one in the index range would show.
    EXPECT_GT(counts.front(), 0u);
    EXPECT_LT(yelt_test::chi_square(counts), c.critical);
  }
}

// With five numbers and "ab" the password has 7 characters, so the word can start at positions 0
// to 5; 3000 passwords give about 500 per position, and 6 positions give 5 degrees of freedom.
TEST(ComposePasswordTest, WordLandsAtEveryPositionEquallyOften) {
  random_source source(make_key(31, 3));
  std::vector<std::size_t> positions(6);
  for (int i = 0; i < 6 * 500; ++i) {
    const std::string password(compose_password(0, 5, 0, "ab", source).view());
    // Numbers never contain "a" or "b", so the first "ab" found is the word itself.
    const std::size_t at = password.find("ab");
    ASSERT_NE(std::string::npos, at) << password;
    ++positions[at];
  }
  EXPECT_LT(yelt_test::chi_square(positions), yelt_test::chi_square_critical_5);
}

}  // namespace
