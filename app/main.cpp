// Entry point: keys the random source from the system and runs the dialogue on the terminal.
#include <iostream>

#include "composer/random_source.h"
#include "dialogue/dialogue.h"

int main() {
  // Unsynchronised streams read and write the file descriptors directly, so that a failed read
  // sets badbit rather than passing for the end of input.
  std::ios::sync_with_stdio(false);
  composer::random_source source = composer::random_source::from_os();
  dialogue::console con{std::cin, std::cout};
  return dialogue::run(con, source);
}
