// What the program writes, spelled out again for the dialogue tests, step by step as the user
// sees it (show_line's line feed included). Written independently of the program's constants so
// that a typo in either one fails.
#ifndef YELT_TESTS_TRANSCRIPT_H_
#define YELT_TESTS_TRANSCRIPT_H_

#include <string>
#include <string_view>

namespace yelt_test {

// Written before each game's letters question, the first game included.
inline const std::string game_opening = "\n\n>>>>>>>>>>>>>>>>>>>>>>>\n\n\n";
inline const std::string ask_letters =
    "So, now, how many LETTERS would you like in your new password?\n\n";
inline const std::string ask_symbols = "\n\nAnd how many SYMBOLS would please you?\n\n";
inline const std::string ask_numbers =
    "\n\nThen, how many NUMBERS would be your key to happiness?\n\n";
inline const std::string ask_word =
    "\n\nFinally, is there a particular WORD \n"
    "that you would like to see at a random place of your password? \n"
    "(Your dog's name, your credit card number, a poem\u2026)\n"
    "\n"
    "Don't use your credit card number. \n"
    "Don't use any identifying information.\n"
    "\n"
    "Enter the word, or type No if no.\n\n";

// The block that frames a password and closes the game.
inline std::string game_result(std::string_view password) {
  // The password sits between ">>>> " and " <<<<" with one space on each side. This block closes
  // every game, and the menu prompt follows it.
  return "\n\n>>>>>>>>>>>>>>>>>>>>>>>\n"
         "\n\n/// YOUR YELT CERTIFIED NEW UNSAFE PASSWORD IS: \n\n\n\n>>>> " +
         std::string(password) +
         " <<<<\n\n\n\nWe hope you'll enjoy it and have a safe and happy trip through the "
         "internet.\n\n\n"
         "It was a pleasure to have you on board. The temperature is 28 degrees. We wish you a "
         "lovely day.\n\n\n";
}

// Written once per run, before the first disclaimer question.
inline const std::string start_up_opening =
    "\n\n\n\n/// WELCOME TO THE YELT PASSWORD GENERATOR ///\n\n"
    "\nIMPORTANT: The absolute ONLY THING this program does \nis generating chains of "
    "characters.\n\n\n"
    "It does absolutely NOTHING for your cybersecurity, \nand is NOT to be considered safe.\n"
    "Besides, your password can be intercepted once created, \nas this program includes ZERO "
    "security measure.\n";
// Written again unchanged after each refused answer.
inline const std::string ask_disclaimer =
    "\n\n> I understand that the Yelt Password Generator is NOT SAFE, that I'm the master of my "
    "fate and of my cyberfate as well, and that I may lose all my money life wife dog and cat "
    "only because I have used The Yelt Password Generator, and this is no joke.\n\n"
    "(Yes / No)\n\n";
// Shown at start-up and again whenever the menu gets i. At start-up closing_remark follows it;
// from the menu ask_after_process follows it instead.
inline const std::string recommended =
    "\n\n// WE RECOMMEND:\n"
    "\n1) Navigate to the webpage where you want to enter your new password.\n\n"
    "2) TURN OFF your internet connection.\n\n"
    "3) Generate your password and copy it in your clipboard.\n\n"
    "4) Paste it in the password field of the website, but don't click enter.\n\n"
    "5) Double-check that you won't have to enter your password again on the webpage.\n\n"
    "6) Copy any random text in your clipboard, so it doesn't store your password anymore.\n\n"
    "7) Quit your terminal.\n\n"
    "8) Turn on your internet connection and click enter on the website.\n\n";
inline const std::string closing_remark =
    "\nAnd remember: THIS PROGRAM IS NOT SAFE, ICE CREAM MAKES YOU FAT, AND GOD DOESN'T "
    "EXIST.\n\n";
// Follows closing_remark once per run, and any line answers it.
inline const std::string ask_start = "Press Enter to start the Yelt Password Generator Game\n\n";

// Written after each game result and again after each answer the menu does not accept.
inline const std::string ask_menu =
    ">\n Type 'i' to see the recommended process again \n"
    "Press enter if you want to create a new password again.\n\n";
// Offers only a new game, not i, and any line starts that new game.
inline const std::string ask_after_process =
    "> Press enter if you want to create a new password again.\n\n";

}  // namespace yelt_test

#endif  // YELT_TESTS_TRANSCRIPT_H_
