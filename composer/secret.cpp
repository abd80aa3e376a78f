// Wiped, and where large, locked memory for secrets.
#include "composer/secret.h"

#include <sodium.h>
#include <unistd.h>

#include <new>

namespace composer {
namespace {

std::size_t page_size() {
  static const std::size_t size = [] {
    const long reported = sysconf(_SC_PAGESIZE);
    return reported > 0 ? static_cast<std::size_t>(reported) : std::size_t{4096};
  }();
  return size;
}

// Locking works on whole pages and does not nest: unlocking one block would unlock every other
// block on its pages. So only blocks that get pages of their own are locked, and small ones,
// which share pages with the rest of the heap and live for a moment, are only wiped. Below
// this size a page of its own would cost more than the block.
bool gets_own_pages(std::size_t size) { return size >= 16 * page_size(); }

std::size_t whole_pages(std::size_t size) {
  return (size + page_size() - 1) / page_size() * page_size();
}

}  // namespace

void wipe(void* p, std::size_t size) noexcept {
  if (size > 0) sodium_memzero(p, size);
}

void* allocate_secret(std::size_t size) {
  if (!gets_own_pages(size)) return ::operator new(size);
  void* p = ::operator new (whole_pages(size), std::align_val_t{page_size()});
  // Refused beyond RLIMIT_MEMLOCK for unprivileged users; the memory is still wiped, just
  // not kept out of swap.
  (void)sodium_mlock(p, whole_pages(size));
  return p;
}

void free_secret(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  if (gets_own_pages(size)) {
    // Wipes, then unlocks.
    sodium_munlock(p, whole_pages(size));
    ::operator delete (p, std::align_val_t{page_size()});
  } else {
    wipe(p, size);
    ::operator delete(p);
  }
}

}  // namespace composer
