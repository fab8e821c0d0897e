/*
 * Sums up repeated timings as least, median and most. The ratio and text helpers both go through
 * spreadOf, so without samples they report zeros.
 */
#include "bench/support/rounds.h"

#include <fmt/format.h>

#include <algorithm>

namespace bench_support {

Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  // An even count has no middle sample, so the two nearest are averaged: 1, 2, 4, 9 gives (2 + 4)
  // / 2 = 3.
  const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return {samples.front(), median, samples.back()};
}

Spread pairedRatios(const std::vector<double>& side, const std::vector<double>& reference) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(side.size(), reference.size()); ++i) ratios.push_back(side[i] / reference[i]);
  return spreadOf(std::move(ratios));
}

std::string describeMs(const std::string& name, const std::vector<double>& seconds) {
  const Spread s = spreadOf(seconds);
  return fmt::format("{}: median {:.1f} ms ({:.1f} to {:.1f}, {} rounds)", name, s.median * 1e3, s.min * 1e3, s.max * 1e3,
                     seconds.size());
}

}  // namespace bench_support
