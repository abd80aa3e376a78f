// Line I/O and answer matching.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dialogue/dialogue.h"

namespace {

using dialogue::ask_line;
using dialogue::console;
using dialogue::show_line;

// Remembers what had been written when the stream was last flushed.
struct flush_recorder : std::stringbuf {
  std::string flushed;
  int sync() override {
    flushed = str();
    return 0;
  }
};

TEST(ConsoleTest, ShowLineAddsOneLineFeed) {
  std::istringstream in;
  std::ostringstream out;
  console con{in, out};
  show_line(con, "a \n");
  show_line(con, "");
  EXPECT_EQ("a \n\n\n", out.str());
}

TEST(ConsoleTest, AskLineFlushesThePromptBeforeReading) {
  std::istringstream in("answer\n");
  flush_recorder recorder;
  std::ostream out(&recorder);
  console con{in, out};
  show_line(con, "before");
  EXPECT_EQ("answer", ask_line(con, "prompt? "));
  EXPECT_EQ("before\nprompt? ", recorder.flushed);
}

TEST(ConsoleTest, AskLineReturnsEachLineAsTyped) {
  std::istringstream in(" spaced \nwith cr\r\n\ntab\there\nlast without line feed");
  std::ostringstream out;
  console con{in, out};
  EXPECT_EQ(" spaced ", ask_line(con, ""));
  EXPECT_EQ("with cr\r", ask_line(con, ""));
  EXPECT_EQ("", ask_line(con, ""));
  EXPECT_EQ("tab\there", ask_line(con, ""));
  EXPECT_EQ("last without line feed", ask_line(con, ""));
  EXPECT_EQ(std::nullopt, ask_line(con, ""));
  EXPECT_FALSE(in.bad());
}

TEST(ConsoleTest, AskLineReturnsNothingWhenOutputHasFailed) {
  std::istringstream in("unread\n");
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  console con{in, out};
  EXPECT_EQ(std::nullopt, ask_line(con, "prompt"));
  // The answer to a prompt nobody saw is left unread.
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ("unread", rest);
}

TEST(ConsoleTest, EqualsIgnoringCaseComparesAsciiLettersOnly) {
  struct {
    std::string_view answer, word;
    bool equal;
  } const cases[] = {
      {"yes", "yes", true},
      {"YeS", "yes", true},
      {"YES", "yes", true},
      {"nO", "no", true},
      {"I", "i", true},
      {" yes", "yes", false},
      {"yes ", "yes", false},
      {"yes\r", "yes", false},
      {"ye", "yes", false},
      {"", "yes", false},
      {"", "", true},
      {"ii", "i", false},
      // Bytes that only differ from letters by the case bit are not letters.
      {"[", "{", false},
      {"@", "`", false},
      // Non-ASCII bytes are compared exactly: the Kelvin sign is not a K.
      {"\xE2\x84\xAA", "k", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " vs " + std::string(c.word));
    EXPECT_EQ(c.equal, dialogue::equals_ignoring_case(c.answer, c.word));
  }
}

}  // namespace
