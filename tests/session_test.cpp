// Whole runs: start-up, games and menus, and how a run ends.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "dialogue/dialogue.h"
#include "tests/test_keys.h"
#include "tests/transcript.h"

namespace {

using namespace yelt_test;

struct session {
  int status;
  std::string output;
};

// Runs one whole dialogue with the given text as standard input and returns the status and every
// byte written. Key 0 makes each drawn password the same from run to run. The run ends when the
// input runs out, so each test's output stops at the prompt after its last answer.
session run_session(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  dialogue::console con{in, out};
  composer::random_source source(make_key(0));
  const int status = dialogue::run(con, source);
  return {status, out.str()};
}

// Everything written before the first game when the first answer accepts the disclaimer.
const std::string start_up_to_game =
    start_up_opening + ask_disclaimer + recommended + closing_remark + ask_start;
// The first game for the typical answers 8, 2 and 4 with no word. Under key 0 these give a
// 14-character password, which is 8 + 2 + 4.
const std::string first_game = game_opening + ask_letters + ask_symbols + ask_numbers + ask_word +
                               game_result("40X%4z7CBvmf(l");

// Input trace: yes to the disclaimer, an empty line at the start prompt, 8, 2 and 4 for the
// counts, no for the word, then an empty line at the menu. The output ends at the second game's
// letters question because the input ends there.
TEST(SessionTest, TypicalRunByteForByte) {
  const session s = run_session("yes\n\n8\n2\n4\nno\n\n");
  EXPECT_EQ(0, s.status);
  EXPECT_EQ(start_up_to_game + first_game + ask_menu + game_opening + ask_letters, s.output);
}

// Only yes with nothing around it, in any letter case, accepts the disclaimer. A leading or
// trailing space, a carriage return or an extra letter each make it ask again. Each refusal adds
// one ask_disclaimer, and all three accepted spellings must give the same output.
TEST(SessionTest, DisclaimerAsksAgainUntilYes) {
  const std::string refused[] = {"No", "no", "", "y", " yes", "yes ", "yes\r", "yess", "oui"};
  std::string input;
  std::string expected = start_up_opening + ask_disclaimer;
  for (const std::string& answer : refused) {
    input += answer + "\n";
    expected += ask_disclaimer;
  }
  for (const std::string_view yes : {"yes", "YES", "yEs"}) {
    SCOPED_TRACE(yes);
    const session s = run_session(input + std::string(yes) + "\n");
    EXPECT_EQ(0, s.status);
    EXPECT_EQ(expected + recommended + closing_remark + ask_start, s.output);
  }
}

// The start prompt's answer is never checked: an empty line, no and quit all start the game.
TEST(SessionTest, AnyAnswerToTheStartPromptStartsTheGame) {
  for (const std::string_view answer : {"", "no", "quit"}) {
    SCOPED_TRACE(answer);
    const session s = run_session("yes\n" + std::string(answer) + "\n");
    EXPECT_EQ(start_up_to_game + game_opening + ask_letters, s.output);
  }
}

TEST(SessionTest, MenuShowsTheProcessAgainOnI) {
  for (const std::string_view i : {"i", "I"}) {
    for (const std::string_view then : {"", "no"}) {
      SCOPED_TRACE(std::string(i) + "/" + std::string(then));
      const session s =
          run_session("yes\n\n8\n2\n4\nno\n" + std::string(i) + "\n" + std::string(then) + "\n");
      // The closing remark belongs to start-up alone.
      EXPECT_EQ(start_up_to_game + first_game + ask_menu + recommended + ask_after_process +
                    game_opening + ask_letters,
                s.output);
    }
  }
}

// Trace: " i", "i ", "ii", "no" and "\r" are each refused, so the first ask_menu is followed by
// five more. The empty line after them starts the game.
TEST(SessionTest, MenuAsksAgainForAnyOtherAnswer) {
  const session s = run_session("yes\n\n8\n2\n4\nno\n i\ni \nii\nno\n\r\n\n");
  EXPECT_EQ(start_up_to_game + first_game + ask_menu + ask_menu + ask_menu + ask_menu + ask_menu +
                ask_menu + game_opening + ask_letters,
            s.output);
}

// Running out of input at any prompt is a normal end with status 0. The output stops right after
// the prompt that got no answer.
TEST(SessionTest, InputEndingAtAnyPromptEndsTheRunQuietly) {
  // Each case stops the input just before one kind of prompt is answered.
  struct {
    const char* name;
    std::string input;
    std::string output;
  } const cases[] = {
      {"disclaimer", "", start_up_opening + ask_disclaimer},
      {"disclaimer again", "no\n", start_up_opening + ask_disclaimer + ask_disclaimer},
      {"start prompt", "yes\n", start_up_to_game},
      {"a count", "yes\n\n8\n", start_up_to_game + game_opening + ask_letters + ask_symbols},
      {"menu", "yes\n\n8\n2\n4\nno\n", start_up_to_game + first_game + ask_menu},
      {"menu again", "yes\n\n8\n2\n4\nno\nx\n",
       start_up_to_game + first_game + ask_menu + ask_menu},
      {"after the process", "yes\n\n8\n2\n4\nno\ni\n",
       start_up_to_game + first_game + ask_menu + recommended + ask_after_process},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const session s = run_session(c.input);
    EXPECT_EQ(0, s.status);
    EXPECT_EQ(c.output, s.output);
  }
}

// A line longer than max_answer_size is dropped whole and its prompt is asked again. The prompts
// that take any line still move on.
TEST(SessionTest, AnswersOverTheBoundAreDroppedAtEveryPrompt) {
  constexpr std::size_t bound = 1'048'576;
  // Stops the test if the program's bound differs, because the inputs below are built from this
  // number.
  ASSERT_EQ(bound, dialogue::max_answer_size);
  // Lines that the grammar alone would take: the bound must come first.
  const std::string over = std::string(bound, '0') + "7\n";
  // Exactly 1,048,576 characters, read as the count 8. After it the letters case plays out like
  // the typical game and draws the same password.
  const std::string at_bound = std::string(bound - 1, '0') + "8\n";
  const std::string to_menu = "yes\n\n8\n2\n4\nno\n";
  const std::string next_game = game_opening + ask_letters;
  // In the last case, over is cut to bound + 1 characters with no final line feed. It is still
  // dropped, so letters is asked again before the input ends.
  struct {
    const char* name;
    std::string input;
    std::string output;
  } const cases[] = {
      {"disclaimer", over + "yes\n",
       start_up_opening + ask_disclaimer + ask_disclaimer + recommended + closing_remark +
           ask_start},
      {"start prompt takes any line", "yes\n" + over, start_up_to_game + next_game},
      {"letters", "yes\n\n" + over + at_bound + "2\n4\nno\n",
       start_up_to_game + game_opening + ask_letters + ask_letters + ask_symbols + ask_numbers +
           ask_word + game_result("40X%4z7CBvmf(l") + ask_menu},
      {"symbols", "yes\n\n8\n" + over + "2\n",
       start_up_to_game + game_opening + ask_letters + ask_symbols + ask_symbols + ask_numbers},
      {"numbers", "yes\n\n8\n2\n" + over + "4\n",
       start_up_to_game + game_opening + ask_letters + ask_symbols + ask_numbers + ask_numbers +
           ask_word},
      {"word", "yes\n\n8\n2\n4\n" + over + "no\n",
       start_up_to_game + game_opening + ask_letters + ask_symbols + ask_numbers + ask_word +
           ask_word + game_result("40X%4z7CBvmf(l") + ask_menu},
      {"menu", to_menu + over + "\n",
       start_up_to_game + first_game + ask_menu + ask_menu + next_game},
      {"after the process takes any line", to_menu + "i\n" + over,
       start_up_to_game + first_game + ask_menu + recommended + ask_after_process + next_game},
      {"last line, without a line feed", "yes\n\n" + over.substr(0, bound + 1),
       start_up_to_game + game_opening + ask_letters + ask_letters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const session s = run_session(c.input);
    EXPECT_EQ(0, s.status);
    // Compared by hand, so that a failure does not print megabytes.
    EXPECT_TRUE(s.output == c.output)
        << "output of " << s.output.size() << " bytes, expected " << c.output.size();
  }
}

// A word of exactly max_answer_size characters must appear whole. Its first and last bytes differ
// from the rest, so losing either end would show. With all three counts at 0, the password is the
// word alone.
TEST(SessionTest, WordOfExactlyTheBoundIsTakenWhole) {
  std::string word(dialogue::max_answer_size, 'w');
  word[0] = 'A';
  word.back() = 'Z';
  const session s = run_session("yes\n\n0\n0\n0\n" + word + "\n");
  EXPECT_EQ(0, s.status);
  const std::string expected = start_up_to_game + game_opening + ask_letters + ask_symbols +
                               ask_numbers + ask_word + game_result(word) + ask_menu;
  EXPECT_TRUE(s.output == expected)
      << "output of " << s.output.size() << " bytes, expected " << expected.size();
}

// 1000 games of 1 letter, 0 symbols, 0 numbers and no word. Finding the question sequence exactly
// 1000 times shows that no game was skipped or repeated.
TEST(SessionTest, ManyGamesBehaveLikeTheFirst) {
  std::string input = "yes\n\n";
  for (int i = 0; i < 1000; ++i) input += "1\n0\n0\nno\n\n";
  const session s = run_session(input);
  EXPECT_EQ(0, s.status);
  const std::string one_game = game_opening + ask_letters + ask_symbols + ask_numbers + ask_word;
  std::size_t games = 0;
  for (std::size_t at = s.output.find(one_game); at != std::string::npos;
       at = s.output.find(one_game, at + 1)) {
    ++games;
  }
  EXPECT_EQ(1000u, games);
  // The input ends at the 1001st game's first question.
  const std::string last = game_opening + ask_letters;
  // The last copy of the opening and letters question sits at the very end of the output, so the
  // run stopped at game 1001's first question.
  EXPECT_EQ(s.output.size() - last.size(), s.output.rfind(last));
}

// A stream buffer that fails every read, as a broken terminal or a directory on standard input
// would.
struct failing_input : std::streambuf {
  // The istream catches this throw and sets badbit, so the dialogue sees a failed read rather than
  // end of input.
  int_type underflow() override { throw std::ios_base::failure("read failed"); }
};

// A stream buffer that accepts nothing, as a full disk would.
struct full_output : std::streambuf {
  // With no put area, the first write fails as soon as it reaches this buffer.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// A read error, unlike end of input, gives status 1. Nothing is written after the disclaimer
// question that the read was for.
TEST(SessionTest, FailedReadEndsTheRunWithStatusOne) {
  failing_input broken;
  std::istream in(&broken);
  std::ostringstream out;
  dialogue::console con{in, out};
  composer::random_source source(make_key(0));
  EXPECT_EQ(1, dialogue::run(con, source));
  EXPECT_EQ(start_up_opening + ask_disclaimer, out.str());
}

TEST(SessionTest, FailedWriteEndsTheRunWithStatusOne) {
  // Answers enough for games without end; the run must still stop at the first prompt.
  std::string input = "yes\n\n";
  for (int i = 0; i < 100; ++i) input += "1\n1\n1\nno\n\n";
  std::istringstream in(input);
  full_output full;
  std::ostream out(&full);
  dialogue::console con{in, out};
  composer::random_source source(make_key(0));
  EXPECT_EQ(1, dialogue::run(con, source));
  // A position of 0 shows that no answer was read: the run stopped at the first failed write,
  // before its first read.
  EXPECT_EQ(0, in.tellg());
}

}  // namespace
