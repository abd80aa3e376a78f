// How compose_password compares with the random draws it cannot avoid, and what memory it peaks at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "composer/compose_password.h"

namespace {

// Heap accounting for the whole binary: every allocation carries its size in a header.
std::atomic<std::size_t> heap_now{0};
std::atomic<std::size_t> heap_peak{0};
constexpr std::size_t header = alignof(std::max_align_t);

void* counted_alloc(std::size_t size, std::size_t alignment = header) {
  // The size goes in the header in front of the block; a header of `alignment` bytes keeps the
  // block aligned.
  alignment = std::max(alignment, header);
  void* raw = std::aligned_alloc(alignment, (size + 2 * alignment - 1) / alignment * alignment);
  if (raw == nullptr) throw std::bad_alloc();
  auto* block = static_cast<unsigned char*>(raw);
  *static_cast<std::size_t*>(raw) = size;
  const std::size_t now = heap_now += size;
  std::size_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block + alignment;
}

void counted_free(void* p, std::size_t alignment = header) noexcept {
  if (p == nullptr) return;
  void* raw = static_cast<unsigned char*>(p) - std::max(alignment, header);
  heap_now -= *static_cast<std::size_t*>(raw);
  std::free(raw);
}

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }
// Secrets that get pages of their own come through the aligned forms.
void* operator new(std::size_t size, std::align_val_t a) {
  return counted_alloc(size, static_cast<std::size_t>(a));
}
void operator delete(void* p, std::align_val_t a) noexcept {
  counted_free(p, static_cast<std::size_t>(a));
}
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
  counted_free(p, static_cast<std::size_t>(a));
}

namespace {

struct request {
  std::int64_t nr_letters, nr_numbers, nr_symbols;
  std::optional<std::string> word;
};

const request typical{16, 4, 4, std::nullopt};
const request with_word{16, 4, 4, "Rex's toy"};
const request largest{1'000'000, 1'000'000, 1'000'000, std::string(1024, 'w')};

constexpr std::array<std::byte, composer::random_source::key_size> bench_key{};

std::optional<std::string_view> word_of(const request& r) {
  if (r.word) return std::string_view(*r.word);
  return std::nullopt;
}

void report(benchmark::State& state, std::size_t password_size) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(password_size));
  state.counters["password_bytes"] = static_cast<double>(password_size);
}

void bm_compose(benchmark::State& state, const request& r) {
  composer::random_source source(bench_key);
  std::size_t size = 0;
  for (auto _ : state) {
    composer::secret_string password =
        composer::compose_password(r.nr_letters, r.nr_numbers, r.nr_symbols, word_of(r), source);
    size = password.size();
    benchmark::DoNotOptimize(password);
  }
  report(state, size);

  // One more call, outside the timing, measured for its peak heap against the password's size.
  const std::size_t before = heap_now.load();
  heap_peak = before;
  const composer::secret_string password =
      composer::compose_password(r.nr_letters, r.nr_numbers, r.nr_symbols, word_of(r), source);
  state.counters["peak_heap_per_password_byte"] =
      static_cast<double>(heap_peak.load() - before) / static_cast<double>(password.size());
}

// Exactly the draws compose_password makes for `r`, and nothing else: the floor it cannot beat.
void bm_draws_only(benchmark::State& state, const request& r) {
  composer::random_source source(bench_key);
  const auto count = [](std::int64_t n) { return n > 0 ? static_cast<std::uint64_t>(n) : 0u; };
  const std::uint64_t elements =
      count(r.nr_letters) + count(r.nr_numbers) + count(r.nr_symbols) + (r.word ? 1 : 0);
  for (auto _ : state) {
    std::uint32_t sink = 0;
    for (std::uint64_t i = 0; i < count(r.nr_letters); ++i) sink ^= source.below(52);
    for (std::uint64_t i = 0; i < count(r.nr_numbers); ++i) sink ^= source.below(10);
    for (std::uint64_t i = 0; i < count(r.nr_symbols); ++i) sink ^= source.below(9);
    for (std::uint64_t i = elements; i > 1; --i)
      sink ^= source.below(static_cast<std::uint32_t>(i));
    benchmark::DoNotOptimize(sink);
  }
  report(state, static_cast<std::size_t>(elements));
}

BENCHMARK_CAPTURE(bm_compose, typical, typical);
BENCHMARK_CAPTURE(bm_draws_only, typical, typical);
BENCHMARK_CAPTURE(bm_compose, with_word, with_word);
BENCHMARK_CAPTURE(bm_draws_only, with_word, with_word);
BENCHMARK_CAPTURE(bm_compose, largest, largest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_draws_only, largest, largest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
