// Composition: draw, shuffle the elements with the word as one of them, join.
#include "composer/compose_password.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace composer {
namespace {

// Every drawn element is a single character, so the element list is one byte per element, with
// a byte no alphabet holds standing for the word. That keeps the list to one allocation however
// large the counts, and the word is still one element that the shuffle moves as a block.
constexpr char word_element = '\0';

std::size_t count_or_zero(std::int64_t count) {
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

using element_list = std::vector<char, wiping_allocator<char>>;

void draw(std::string_view alphabet, std::size_t count, random_source& source,
          element_list& elements) {
  const auto bound = static_cast<std::uint32_t>(alphabet.size());
  for (std::size_t i = 0; i < count; ++i) elements.push_back(alphabet[source.below(bound)]);
}

}  // namespace

secret_string compose_password(std::int64_t nr_letters, std::int64_t nr_numbers,
                               std::int64_t nr_symbols, std::optional<std::string_view> your_word,
                               random_source& source) {
  const std::size_t drawn =
      count_or_zero(nr_letters) + count_or_zero(nr_numbers) + count_or_zero(nr_symbols);

  element_list elements;
  elements.reserve(drawn + (your_word ? 1 : 0));
  if (your_word) elements.push_back(word_element);
  draw(letters, count_or_zero(nr_letters), source, elements);
  draw(numbers, count_or_zero(nr_numbers), source, elements);
  draw(symbols, count_or_zero(nr_symbols), source, elements);
  source.shuffle(std::span<char>(elements));
  source.forget();

  // Removing the five characters from the joined text takes out exactly what it would take out
  // of the word alone, since no drawn character is among them; so the word is cleaned as it is
  // joined.
  const auto kept = [](char c) { return removed_from_word.find(c) == std::string_view::npos; };
  const std::string_view word = your_word.value_or(std::string_view{});

  // The element list is the password around the word's place, in order.
  const std::string_view drawn_elements(elements.data(), elements.size());
  const std::size_t word_at = your_word ? drawn_elements.find(word_element) : elements.size();
  secret_string password;
  password.reserve(drawn + static_cast<std::size_t>(std::count_if(word.begin(), word.end(), kept)));
  password.append(drawn_elements.substr(0, word_at));
  if (your_word) {
    for (const char c : word) {
      if (kept(c)) password.push_back(c);
    }
    password.append(drawn_elements.substr(word_at + 1));
  }
  return password;
}

}  // namespace composer
