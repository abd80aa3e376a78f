// Pearson's chi-square statistic for the uniformity tests.
#ifndef YELT_TESTS_CHI_SQUARE_H_
#define YELT_TESTS_CHI_SQUARE_H_

#include <cstddef>
#include <vector>

namespace yelt_test {

// Returns the statistic of `observed` counts against equal expected counts.
inline double chi_square(const std::vector<std::size_t>& observed) {
  std::size_t total = 0;
  for (const std::size_t n : observed) total += n;
  const double expected = static_cast<double>(total) / static_cast<double>(observed.size());
  double sum = 0;
  for (const std::size_t n : observed) {
    const double d = static_cast<double>(n) - expected;
    sum += d * d / expected;
  }
  return sum;
}

// Upper critical values at p = 0.001, by degrees of freedom (standard tables). The draws in the
// tests come from fixed keys, so a test either always passes or always fails: a uniform source
// passes, and a bias of the kind these tests look for (a dropped entry, modulo bias, a skewed
// shuffle) lifts the statistic far beyond these values.
inline constexpr double chi_square_critical_2 = 13.816;
inline constexpr double chi_square_critical_5 = 20.515;
inline constexpr double chi_square_critical_8 = 26.124;
inline constexpr double chi_square_critical_9 = 27.877;
inline constexpr double chi_square_critical_23 = 49.728;
inline constexpr double chi_square_critical_51 = 87.968;

}  // namespace yelt_test

#endif  // YELT_TESTS_CHI_SQUARE_H_
