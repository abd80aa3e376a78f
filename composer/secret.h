// Memory for secrets: the word, the answers and the passwords. Wiped before it is given back.
#ifndef YELT_COMPOSER_SECRET_H_
#define YELT_COMPOSER_SECRET_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace composer {

// Overwrites `size` bytes at `p` with zeros in a way the compiler may not leave out.
void wipe(void* p, std::size_t size) noexcept;

// Returns `size` bytes for a secret. Large blocks get pages of their own, locked into memory
// where the system allows it (and left unlocked where it refuses). Throws std::bad_alloc.
[[nodiscard]] void* allocate_secret(std::size_t size);

// Wipes and releases a block from allocate_secret.
// REQUIRES: `size` is the size it was allocated with.
void free_secret(void* p, std::size_t size) noexcept;

// An allocator whose memory is wiped whenever it is given back, reallocation included.
template <typename T>
struct wiping_allocator {
  using value_type = T;

  wiping_allocator() = default;
  template <typename U>
  constexpr wiping_allocator(const wiping_allocator<U>&) noexcept {}  // NOLINT: rebinding

  T* allocate(std::size_t n) { return static_cast<T*>(allocate_secret(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { free_secret(p, n * sizeof(T)); }

  friend bool operator==(const wiping_allocator&, const wiping_allocator&) { return true; }
};

// Bytes that hold a secret. Unlike std::string it keeps no characters inside the object
// itself, so every byte lives in wiped memory; and it cannot be copied, only moved, so that no
// copy is made by accident.
class secret_string {
 public:
  secret_string() = default;
  secret_string(secret_string&&) noexcept = default;
  secret_string& operator=(secret_string&&) noexcept = default;
  secret_string(const secret_string&) = delete;
  secret_string& operator=(const secret_string&) = delete;
  ~secret_string() = default;

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  void reserve(std::size_t size) { bytes_.reserve(size); }
  void push_back(char c) { bytes_.push_back(c); }
  void append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

  // Wipes the contents; the capacity stays.
  void clear() noexcept {
    wipe(bytes_.data(), bytes_.size());
    bytes_.clear();
  }

  std::string_view view() const { return {bytes_.data(), bytes_.size()}; }
  operator std::string_view() const { return view(); }  // NOLINT: used wherever text is read

  friend bool operator==(const secret_string& a, std::string_view b) { return a.view() == b; }

 private:
  std::vector<char, wiping_allocator<char>> bytes_;
};

}  // namespace composer

#endif  // YELT_COMPOSER_SECRET_H_
