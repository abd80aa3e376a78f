// Line I/O and answer matching.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "dialogue/dialogue.h"

namespace {

using dialogue::ask_line;
using dialogue::console;
using dialogue::show_line;

// Remembers what had been written when the stream was last flushed.
struct flush_recorder : std::stringbuf {
  // Everything written up to the most recent sync.
  std::string flushed;
  // An ostream flush calls sync, so copying str() here records exactly what had been written when
  // the flush happened.
  int sync() override {
    flushed = str();
    return 0;
  }
};

// show_line always appends one '\n', even to text that already ends in one or to empty text: "a
// \n" + "\n" + "" + "\n".
TEST(ConsoleTest, ShowLineAddsOneLineFeed) {
  std::istringstream in;
  std::ostringstream out;
  console con{in, out};
  show_line(con, "a \n");
  show_line(con, "");
  EXPECT_EQ("a \n\n\n", out.str());
}

// The recorded flush holds "before\nprompt? ", so earlier output and the prompt are flushed before
// the read, and the prompt gets no line feed.
TEST(ConsoleTest, AskLineFlushesThePromptBeforeReading) {
  std::istringstream in("answer\n");
  flush_recorder recorder;
  std::ostream out(&recorder);
  console con{in, out};
  show_line(con, "before");
  EXPECT_EQ("answer", ask_line(con, "prompt? "));
  EXPECT_EQ("before\nprompt? ", recorder.flushed);
}

// Lines come back untrimmed, with spaces, a tab and a trailing '\r' intact; a last line without a
// line feed is still returned, and the end after it gives nullopt without setting badbit.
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

// With output already bad, ask_line gives nothing without reading.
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

// An fd_buffer whose whole memory, both directions, a test can look at.
struct open_fd_buffer : dialogue::fd_buffer {
  // input_area spans from the first input byte to the start of the output area, and output_area
  // runs to its end, so together they cover the whole memory only if fd_buffer places its input
  // just before its output in one block.
  explicit open_fd_buffer(int fd) : fd_buffer(fd), input_start(eback()), output_start(pbase()) {}
  std::string_view input_area() const { return {input_start, output_start}; }
  std::string_view output_area() const { return {output_start, epptr()}; }
  char* input_start;
  char* output_start;
};

// An end stays -1 if pipe fails or once a test has closed it, and the destructor closes only ends
// still open.
struct pipe_ends {
  int read = -1, write = -1;
  pipe_ends() {
    int fds[2];
    if (pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~pipe_ends() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
};

TEST(FdBufferTest, WipesEachAnswerOnceReadAndKeepsWhatIsStillToCome) {
  pipe_ends answers;
  pipe_ends shown;
  ASSERT_GE(answers.read, 0);
  const std::string typed = "Secret Word\nnext answer\n";
  // Both answers are in the pipe before the first read, so the buffer can take them in one read;
  // the wipe must then spare the second.
  ASSERT_EQ(static_cast<ssize_t>(typed.size()), write(answers.write, typed.data(), typed.size()));
  open_fd_buffer in_buffer(answers.read);
  open_fd_buffer out_buffer(shown.write);
  std::istream in(&in_buffer);
  std::ostream out(&out_buffer);
  console con{in, out};

  const auto word = ask_line(con, "word? ");
  ASSERT_TRUE(word.has_value());
  EXPECT_EQ("Secret Word", *word);
  // After ask_line returns, neither the typed answer in the input memory nor the prompt in the
  // output memory may remain.
  EXPECT_EQ(std::string_view::npos, in_buffer.input_area().find("Secret")) << "left in input";
  EXPECT_EQ(std::string_view::npos, out_buffer.output_area().find("word?")) << "left in output";

  // The word appears in the output and leaves no trace once written.
  show_line(con, {"[", *word, "]"});
  out.flush();
  EXPECT_EQ(std::string_view::npos, out_buffer.output_area().find("Secret")) << "left in output";
  // Reads up to 64 bytes of what reached the pipe; resizing to the count read drops the unused
  // zeros.
  std::string written(64, '\0');
  written.resize(static_cast<std::size_t>(read(shown.read, written.data(), written.size())));
  EXPECT_EQ("word? [Secret Word]\n", written);

  // The second answer, read in along with the first, still comes back whole.
  EXPECT_EQ("next answer", ask_line(con, ""));
}

TEST(FdBufferTest, TellsAFailedReadFromTheEndOfInput) {
  pipe_ends ended;
  close(ended.write);
  // Marked closed so the destructor does not close it a second time.
  ended.write = -1;
  // Reading a descriptor open only for writing fails (EBADF), as a closed standard input does.
  const int write_only = open("/dev/null", O_WRONLY);
  ASSERT_GE(write_only, 0);
  struct {
    const char* name;
    int fd;
    bool bad;
  } const cases[] = {{"end of input", ended.read, false}, {"failed read", write_only, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogue::fd_buffer in_buffer(c.fd);
    std::istream in(&in_buffer);
    std::ostringstream out;
    console con{in, out};
    EXPECT_EQ(std::nullopt, ask_line(con, "prompt"));
    EXPECT_EQ(c.bad, in.bad());
  }
  close(write_only);
}

// Flushing the prompt to a read-only descriptor fails, so ask_line returns nothing and the output
// stream is bad.
TEST(FdBufferTest, FailedWriteFailsTheStream) {
  const int read_only = open("/dev/null", O_RDONLY);
  ASSERT_GE(read_only, 0);
  {
    dialogue::fd_buffer out_buffer(read_only);
    std::ostream out(&out_buffer);
    std::istringstream in("unread\n");
    console con{in, out};
    EXPECT_EQ(std::nullopt, ask_line(con, "prompt"));
    EXPECT_TRUE(out.bad());
  }
  close(read_only);
}

// Only ASCII letters fold; spaces, a carriage return and a different length all make answers
// unequal.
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
