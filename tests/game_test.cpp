// The password game: count reading, the questions and the framed result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "composer/compose_password.h"
#include "dialogue/dialogue.h"
#include "tests/test_keys.h"
#include "tests/transcript.h"

namespace {

using dialogue::read_count;
using namespace yelt_test;

// Taken: ASCII white space around the digits, one leading plus or minus and leading zeros. Any
// negative answer, however long, reads as 0 rather than being refused, and 1000000 is the largest
// count taken.
TEST(ReadCountTest, AcceptsDecimalWholeNumbers) {
  struct {
    std::string_view answer;
    std::int64_t count;
  } const cases[] = {
      {"0", 0},
      {"8", 8},
      {"  12  ", 12},
      {"\t12\r", 12},
      {"\v12\f", 12},
      {"+7", 7},
      {"007", 7},
      {"-0", 0},
      {"-3", 0},
      {"-99999999999999999999999999999999", 0},
      {"1000000", 1000000},
      {"+0001000000", 1000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(c.count, read_count(c.answer));
  }
}

// Everything else gives nullopt: inner spaces, decimals, exponents, hex, digit separators,
// non-ASCII digits or space, and any value above 1000000, starting at 1000001.
TEST(ReadCountTest, RefusesEverythingElse) {
  const std::string_view cases[] = {
      "",
      "   ",
      "+",
      "-",
      "+-3",
      "--3",
      "+ 3",
      "1 2",
      "1.0",
      "1.",
      "3e2",
      "0x10",
      "ten",
      "12a",
      "a12",
      "1_000",
      "1,000",
      "1000001",
      "10000000",
      "99999999999999999999999999",
      // Digits of other scripts: Arabic-Indic three and fullwidth three.
      "\xD9\xA3",
      "\xEF\xBC\x93",
      // Non-ASCII white space (no-break space) is not trimmed.
      "\u00A05",
  };
  for (const std::string_view answer : cases) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(std::nullopt, read_count(answer));
  }
}

// went_on is what dialogue::game returned, and output is all the game wrote to the console.
struct game_run {
  bool went_on;
  std::string output;
};

// The game runs on in-memory streams with a fixed key, so the same answers always give the same
// password. With the default make_key(0) the password is 40X%4z7CBvmf(l.
game_run play(const std::string& input, const key& k = make_key(0)) {
  std::istringstream in(input);
  std::ostringstream out;
  dialogue::console con{in, out};
  composer::random_source source(k);
  const bool went_on = dialogue::game(con, source);
  return {went_on, out.str()};
}

TEST(GameTest, WholeGameByteForByte) {
  // The answers are 8 letters, 2 symbols, 4 numbers and no word, so the framed password has 8+2+4
  // = 14 characters.
  const game_run run = play("8\n2\n4\nno\n");
  EXPECT_TRUE(run.went_on);
  EXPECT_EQ(game_opening + ask_letters + ask_symbols + ask_numbers + ask_word +
                game_result("40X%4z7CBvmf(l"),
            run.output);
}

TEST(GameTest, RefusedCountAsksTheSameQuestionAgainAtOnce) {
  // Each refused answer (eight, 1.5, empty, "2 x", 1000001) repeats its prompt at once. The
  // accepted counts are 8, 2 and +4, the same as the whole game, so the password matches it.
  const game_run run = play("eight\n1.5\n\n8\n2 x\n1000001\n2\n+4\nNo\n");
  EXPECT_TRUE(run.went_on);
  EXPECT_EQ(game_opening + ask_letters + ask_letters + ask_letters + ask_letters + ask_symbols +
                ask_symbols + ask_symbols + ask_numbers + ask_word + game_result("40X%4z7CBvmf(l"),
            run.output);
}

// Returns the password shown in a game's output.
std::string shown_password(const std::string& output) {
  const std::string before = ">>>> ";
  const std::size_t start = output.rfind(before);
  const std::size_t end = output.rfind(" <<<<");
  if (start == std::string::npos || end == std::string::npos || end < start) return "<none>";
  return output.substr(start + before.size(), end - start - before.size());
}

// Answering 3, 0, 5 in order gives 8 characters: 5 digits and 3 letters. A count that reached the
// wrong kind would change these tallies.
TEST(GameTest, CountsReachTheirOwnKindWhateverTheOrderOfQuestions) {
  // Asked: letters, symbols, numbers.
  const std::string password = shown_password(play("3\n0\n5\nno\n").output);
  ASSERT_EQ(8u, password.size()) << password;
  EXPECT_EQ(5, std::count_if(password.begin(), password.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
      << password;
  EXPECT_EQ(3, std::count_if(password.begin(), password.end(),
                             [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      << password;
}

// Only "no" in any letter case means no word; spaced, empty or longer answers become the word as
// typed. The expected password is composed directly from the same counts and key 40.
TEST(GameTest, WordAnswerDecidesTheWord) {
  struct {
    std::string_view answer;
    std::optional<std::string_view> word;
  } const cases[] = {
      {"No", std::nullopt},
      {"no", std::nullopt},
      {"NO", std::nullopt},
      {"nO", std::nullopt},
      {" no", " no"},
      {"no ", "no "},
      {"", ""},
      {"Rex", "Rex"},
      {"non", "non"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    composer::random_source source(make_key(40));
    const std::string expected(composer::compose_password(3, 2, 1, c.word, source).view());
    EXPECT_EQ(expected, shown_password(
                            play("3\n1\n2\n" + std::string(c.answer) + "\n", make_key(40)).output));
  }
}

TEST(GameTest, NothingAskedShowsAnEmptyPasswordBetweenTheMarkers) {
  // With all counts zero and no word, the markers frame an empty password with a single space on
  // each side.
  const game_run run = play("0\n0\n0\nno\n");
  EXPECT_NE(std::string::npos, run.output.find("\n>>>>  <<<<\n")) << run.output;
}

// Each round replays one more answer. The x is refused, so the symbols prompt comes twice, and the
// output must end at the prompt after the last answer given.
TEST(GameTest, InputEndingAtAnyQuestionStopsTheGameThere) {
  const std::string answers[] = {"8\n", "x\n", "2\n", "4\n"};
  const std::string prompts[] = {ask_letters, ask_symbols, ask_symbols, ask_numbers, ask_word};
  std::string input;
  std::string expected = game_opening;
  for (std::size_t given = 0; given <= std::size(answers); ++given) {
    SCOPED_TRACE(given);
    expected += prompts[given];
    const game_run run = play(input);
    EXPECT_FALSE(run.went_on);
    EXPECT_EQ(expected, run.output);
    if (given < std::size(answers)) input += answers[given];
  }
}

// End of input right after the word answer still ends the line, so the password equals the whole
// game's.
TEST(GameTest, LastAnswerWithoutLineFeedStillCounts) {
  const game_run run = play("8\n2\n4\nno");
  EXPECT_TRUE(run.went_on);
  EXPECT_EQ("40X%4z7CBvmf(l", shown_password(run.output));
}

}  // namespace
