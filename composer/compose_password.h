// The three alphabets and the one operation that turns a request into a password.
#ifndef YELT_COMPOSER_COMPOSE_PASSWORD_H_
#define YELT_COMPOSER_COMPOSE_PASSWORD_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "composer/random_source.h"
#include "composer/secret.h"

namespace composer {

// Each entry is one character; the draws index these in this order.
inline constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view numbers = "0123456789";
inline constexpr std::string_view symbols = "!#$%&()*+";

// Characters dropped from the word when the password is joined. No alphabet holds any of them.
inline constexpr std::string_view removed_from_word = "[]', ";

// Returns `nr_letters` letters, `nr_numbers` digits and `nr_symbols` symbols drawn uniformly and
// independently (in that order), plus `your_word` if given, shuffled together with the word kept
// whole as one element, then joined with the characters of `removed_from_word` taken out.
// A count of zero or less asks for none. Draws from `source` and nothing else. Every copy it
// makes on the way, the element list included, is wiped before it returns.
// REQUIRES: the counts and the word fit in memory.
secret_string compose_password(std::int64_t nr_letters, std::int64_t nr_numbers,
                               std::int64_t nr_symbols, std::optional<std::string_view> your_word,
                               random_source& source);

}  // namespace composer

#endif  // YELT_COMPOSER_COMPOSE_PASSWORD_H_
