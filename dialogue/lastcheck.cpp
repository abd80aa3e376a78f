// The menu after each password, and the loop that alternates games and menus.
#include <istream>
#include <ostream>

#include "dialogue/dialogue.h"

namespace dialogue {
namespace {

constexpr std::string_view menu_prompt =
    ">\n"
    " Type 'i' to see the recommended process again \n"
    "Press enter if you want to create a new password again.\n\n";
constexpr std::string_view show_process_again = "i";
constexpr std::string_view after_process_prompt =
    "> Press enter if you want to create a new password again.\n\n";

}  // namespace

// Any answer other than "i" or an empty line shows the menu again; after "i" the process is shown
// once, and wait_for_line's result decides whether another game follows.
bool lastcheck(console& con) {
  for (;;) {
    const std::optional<composer::secret_string> again = ask_line(con, menu_prompt);
    if (!again) return false;
    if (equals_ignoring_case(*again, show_process_again)) {
      recommended_process(con);
      return wait_for_line(con, after_process_prompt);
    }
    // A line holding only spaces is not empty, so it repeats the menu.
    if (again->empty()) return true;
  }
}

int run(console& con, composer::random_source& source) {
  if (start_up(con)) {
    while (game(con, source) && lastcheck(con)) {
    }
  }
  // Status 1 only for a failed read (badbit) or a failed output stream; input that simply ends
  // gives 0.
  return con.in.bad() || !con.out ? 1 : 0;
}

}  // namespace dialogue
