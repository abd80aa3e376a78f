// Runs the built program as a user would: on a terminal, on pipes and files, and at its edges.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/launch.h"

namespace {

using namespace yelt_test;

const std::string typical_input = "yes\n\n8\n2\n4\nno\n\n16\n4\n4\nRex\n";

TEST(EndToEndTest, PipedSessionEndsWithStatusZeroWhenInputEnds) {
  const outcome o = run_program({.input = typical_input});
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_EQ(0, WEXITSTATUS(o.status));
  EXPECT_EQ(0u, o.output.find("\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n"));
  // Two passwords, then the second menu prompt is the last thing written.
  const std::size_t first = o.output.find("\n>>>> ");
  ASSERT_NE(std::string::npos, first);
  const std::size_t second = o.output.find("\n>>>> ", first + 1);
  ASSERT_NE(std::string::npos, second);
  EXPECT_EQ(14u, o.output.find(" <<<<", first) - first - 6);
  EXPECT_EQ(27u, o.output.find(" <<<<", second) - second - 6);
  const std::string menu =
      ">\n Type 'i' to see the recommended process again \n"
      "Press enter if you want to create a new password again.\n\n";
  EXPECT_EQ(o.output.size() - menu.size(), o.output.rfind(menu));
}

TEST(EndToEndTest, TwoRunsMakeDifferentPasswords) {
  const outcome a = run_program({.input = typical_input});
  const outcome b = run_program({.input = typical_input});
  ASSERT_FALSE(a.output.empty());
  EXPECT_NE(a.output, b.output);
}

TEST(EndToEndTest, ArgumentsAreIgnored) {
  const outcome o = run_program({.args = {"--help", "-n", "5"}});
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  EXPECT_EQ(0, WEXITSTATUS(o.status));
  EXPECT_EQ(0u, o.output.find("\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n"));
  EXPECT_EQ(o.output.size() - 12, o.output.rfind("(Yes / No)\n\n"));
}

std::string endless_games() {
  std::string endless = "yes\n\n";
  for (int i = 0; i < 1000; ++i) endless += "5\n5\n5\nno\n\n";
  return endless;
}

TEST(EndToEndTest, FullOutputEndsWithStatusOne) {
  struct stat device {};
  if (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) {
    GTEST_SKIP() << "no /dev/full here; ClosedOutputPipeEndsTheProgram covers a failed write";
  }
  const outcome o = run_program({.input = endless_games(), .output_path = "/dev/full"});
  ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
  // Exactly 1: the launching child's own failures are 125 and 127.
  EXPECT_EQ(1, WEXITSTATUS(o.status));
}

TEST(EndToEndTest, ClosedOutputPipeEndsTheProgram) {
  const outcome o = run_program({.input = endless_games(), .output_unread = true});
  // Only the program's first write can raise SIGPIPE; a child that never ran it exits.
  ASSERT_TRUE(WIFSIGNALED(o.status)) << o.status;
  EXPECT_EQ(SIGPIPE, WTERMSIG(o.status));
}

TEST(EndToEndTest, UnreadableInputEndsWithStatusOne) {
  struct {
    const char* name;
    launch how;
  } const cases[] = {
      // Reading a directory fails with EISDIR rather than reaching an end.
      {"a directory", {.input_path = "/"}},
      // Reading a closed descriptor fails with EBADF.
      {"closed", {.close_input = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const outcome o = run_program(c.how);
    ASSERT_TRUE(WIFEXITED(o.status)) << o.status;
    EXPECT_EQ(1, WEXITSTATUS(o.status));
    // The program ran: it showed the disclaimer before it tried to read.
    EXPECT_NE(std::string::npos, o.output.find("(Yes / No)\n\n"));
  }
}

TEST(EndToEndTest, TerminalSessionAndInterrupt) {
  terminal t;
  ASSERT_TRUE(t.started());
  // The terminal turns each line feed into CR LF; a prompt's closing blank line shows that the
  // whole prompt was flushed before the program waits for its answer.
  ASSERT_TRUE(t.wait_for_text("/// WELCOME TO THE YELT PASSWORD GENERATOR ///"));
  ASSERT_TRUE(t.answer("(Yes / No)\r\n\r\n", "No\r")) << t.screen();
  ASSERT_TRUE(t.answer("(Yes / No)\r\n\r\n", "Yes\r")) << t.screen();
  ASSERT_TRUE(t.wait_for_text("GOD DOESN'T EXIST.")) << t.screen();
  ASSERT_TRUE(t.answer("Press Enter to start the Yelt Password Generator Game\r\n\r\n", "\r"));
  ASSERT_TRUE(t.answer("LETTERS would you like in your new password?\r\n\r\n", "8\r"));
  ASSERT_TRUE(t.answer("SYMBOLS would please you?\r\n\r\n", "2\r"));
  ASSERT_TRUE(t.answer("NUMBERS would be your key to happiness?\r\n\r\n", "4\r"));
  // The ellipsis reaches the terminal as the three UTF-8 bytes of U+2026.
  ASSERT_TRUE(t.wait_for_text("a poem\xE2\x80\xA6)\r\n"));
  ASSERT_TRUE(t.answer("Enter the word, or type No if no.\r\n\r\n", "no\r"));
  ASSERT_TRUE(t.wait_for_text("\r\n>>>> ")) << t.screen();
  const std::size_t password_at = t.screen().size();
  ASSERT_TRUE(t.wait_for_text(" <<<<\r\n"));
  EXPECT_EQ(14u, t.screen().rfind(" <<<<") - (t.screen().rfind(">>>> ", password_at) + 5));
  ASSERT_TRUE(t.answer("Press enter if you want to create a new password again.\r\n\r\n", "i\r"));
  ASSERT_TRUE(t.wait_for_text("8) Turn on your internet connection"));
  ASSERT_TRUE(t.answer("> Press enter if you want to create a new password again.\r\n\r\n", "\r"));
  ASSERT_TRUE(t.wait_for_text("LETTERS would you like in your new password?\r\n\r\n"));

  t.type("\x03");  // Ctrl-C
  const int status = wait_for(t.pid(), std::chrono::seconds(5));
  ASSERT_NE(-1, status) << "still running after Ctrl-C";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGINT, WTERMSIG(status));
}

}  // namespace
