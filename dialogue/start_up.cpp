// What the user meets before the first game: banner, warnings, disclaimer, recommended process.
#include "dialogue/dialogue.h"

namespace dialogue {
namespace {

constexpr std::string_view banner = "\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n";
constexpr std::string_view warning_only_characters =
    "\nIMPORTANT: The absolute ONLY THING this program does \n"
    "is generating chains of characters.\n\n";
constexpr std::string_view warning_not_safe =
    "It does absolutely NOTHING for your cybersecurity, \n"
    "and is NOT to be considered safe.";
constexpr std::string_view warning_intercepted =
    "Besides, your password can be intercepted once created, \n"
    "as this program includes ZERO security measure.";
constexpr std::string_view disclaimer =
    "\n\n> I understand that the Yelt Password Generator is NOT SAFE, that I'm the master of my "
    "fate and of my cyberfate as well, and that I may lose all my money life wife dog and cat "
    "only because I have used The Yelt Password Generator, and this is no joke.\n"
    "\n"
    "(Yes / No)\n\n";
// Compared ignoring ASCII case, so "Yes" and "YES" accept; every other answer, "No" included,
// shows the disclaimer again.
constexpr std::string_view accepted = "yes";
// show_line adds a line feed to each entry, so a step that already ends in one is followed by a
// blank line.
constexpr std::string_view recommended_steps[] = {
    "\n\n// WE RECOMMEND:",
    "\n1) Navigate to the webpage where you want to enter your new password.\n",
    "2) TURN OFF your internet connection.\n",
    "3) Generate your password and copy it in your clipboard.\n",
    "4) Paste it in the password field of the website, but don't click enter.\n",
    "5) Double-check that you won't have to enter your password again on the webpage.\n",
    "6) Copy any random text in your clipboard, so it doesn't store your password anymore.\n",
    "7) Quit your terminal.\n",
    "8) Turn on your internet connection and click enter on the website.\n",
};
constexpr std::string_view closing_remark =
    "\nAnd remember: THIS PROGRAM IS NOT SAFE, ICE CREAM MAKES YOU FAT, AND GOD DOESN'T EXIST.\n";
constexpr std::string_view start_prompt =
    "Press Enter to start the Yelt Password Generator Game\n\n";

}  // namespace

// The warnings come before the disclaimer and the process after it is accepted; a false result
// from either read makes run play no game.
bool start_up(console& con) {
  show_line(con, banner);
  show_line(con, warning_only_characters);
  show_line(con, warning_not_safe);
  show_line(con, warning_intercepted);
  // check returns false only when no answer arrives, never because the user declined.
  if (!check(con)) return false;
  recommended_process(con);
  show_line(con, closing_remark);
  // Whatever this wait returns is start_up's result.
  return wait_for_line(con, start_prompt);
}

// Loops until an accepting answer or until ask_line gives nothing.
bool check(console& con) {
  for (;;) {
    const std::optional<composer::secret_string> confirm = ask_line(con, disclaimer);
    if (!confirm) return false;
    if (equals_ignoring_case(*confirm, accepted)) return true;
  }
}

// Also called from lastcheck when the user types "i".
void recommended_process(console& con) {
  for (const std::string_view step : recommended_steps) show_line(con, step);
}

}  // namespace dialogue
