// Line-based console I/O over the streams the dialogue is given, and the terminal's own buffer.
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <system_error>

#include "dialogue/dialogue.h"

namespace dialogue {
namespace {

enum class line_read { taken, over_long, ended };

// Reads one line into `line` (emptied first), without its line feed. Stops storing past
// max_answer_size but reads on to the line's end. Works on the stream buffer directly so that
// the bound holds and an exception from a failed read is seen here, on any standard library.
line_read read_line(std::istream& in, composer::secret_string& line) {
  using traits = std::istream::traits_type;
  std::streambuf& buffer = *in.rdbuf();
  line.clear();
  bool any = false;
  bool over_long = false;
  try {
    for (;;) {
      const traits::int_type c = buffer.sbumpc();
      if (traits::eq_int_type(c, traits::eof())) {
        if (!any) {
          in.setstate(std::ios::eofbit | std::ios::failbit);
          return line_read::ended;
        }
        break;
      }
      any = true;
      if (c == '\n') break;
      if (over_long) continue;
      if (line.size() == max_answer_size) {
        line.clear();
        over_long = true;
        continue;
      }
      line.push_back(traits::to_char_type(c));
    }
  } catch (...) {
    in.setstate(std::ios::badbit);
    return line_read::ended;
  }
  // Lets a buffer that supports it wipe what this line took from it.
  buffer.pubsync();
  return over_long ? line_read::over_long : line_read::taken;
}

// Shows `prompt`; false if the output has failed, since a prompt the user never saw must not
// be answered.
bool prompt_shown(console& con, std::string_view prompt) {
  con.out << prompt;
  con.out.flush();
  return static_cast<bool>(con.out);
}

}  // namespace

void show_line(console& con, std::string_view text) { con.out << text << '\n'; }

void show_line(console& con, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) con.out << piece;
  con.out << '\n';
}

std::optional<composer::secret_string> ask_line(console& con, std::string_view prompt) {
  composer::secret_string line;
  for (;;) {
    if (!prompt_shown(con, prompt)) return std::nullopt;
    switch (read_line(con.in, line)) {
      case line_read::taken:
        return line;
      case line_read::over_long:
        continue;
      case line_read::ended:
        return std::nullopt;
    }
  }
}

bool wait_for_line(console& con, std::string_view prompt) {
  if (!prompt_shown(con, prompt)) return false;
  composer::secret_string line;
  return read_line(con.in, line) != line_read::ended;
}

bool equals_ignoring_case(std::string_view answer, std::string_view word) {
  if (answer.size() != word.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (lower(answer[i]) != lower(word[i])) return false;
  }
  return true;
}

namespace {

bool write_all(int fd, const char* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Each direction gets half: answers arrive a line at a time from a terminal, and a large
// password leaves in few writes.
constexpr std::size_t fd_buffer_size = std::size_t{64} * 1024;

}  // namespace

fd_buffer::fd_buffer(int fd) : fd_(fd), buffer_(fd_buffer_size) {
  char* in = buffer_.data();
  char* out = in + fd_buffer_size / 2;
  setg(in, in, in);
  setp(out, out + fd_buffer_size / 2);
}

fd_buffer::~fd_buffer() { write_pending(); }

fd_buffer::int_type fd_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // All of it has been consumed.
  composer::wipe(eback(), static_cast<std::size_t>(egptr() - eback()));
  char* in = buffer_.data();
  setg(in, in, in);
  ssize_t n;
  do {
    n = read(fd_, in, fd_buffer_size / 2);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw std::system_error(errno, std::generic_category(), "read");
  if (n == 0) return traits_type::eof();
  setg(in, in, in + n);
  return traits_type::to_int_type(*gptr());
}

fd_buffer::int_type fd_buffer::overflow(int_type c) {
  if (!write_pending()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// A large text, such as a long password, goes out from where it is instead of being copied
// through the buffer a piece at a time.
std::streamsize fd_buffer::xsputn(const char* s, std::streamsize n) {
  if (n < epptr() - pbase()) return std::streambuf::xsputn(s, n);
  if (!write_pending()) return 0;
  return write_all(fd_, s, static_cast<std::size_t>(n)) ? n : 0;
}

int fd_buffer::sync() {
  composer::wipe(eback(), static_cast<std::size_t>(gptr() - eback()));
  setg(gptr(), gptr(), egptr());
  return write_pending() ? 0 : -1;
}

bool fd_buffer::write_pending() {
  const bool written = write_all(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
  composer::wipe(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(pbase(), epptr());
  return written;
}

}  // namespace dialogue
