#pragma once

#include <string>
#include <vector>

namespace bench_support {

// Several rounds of one measure: the median is the figure, the least and the most show how noisy
// the machine was.
struct Spread {
  double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> samples);

// The spread of each round's own ratio of one side's time to the other's: the two sides of a
// round meet the same state of a shared machine, whose speed drifts from round to round.
Spread pairedRatios(const std::vector<double>& side, const std::vector<double>& reference);

// "name: median 12.3 ms (11.9 to 13.0, 7 rounds)", for seconds.
std::string describeMs(const std::string& name, const std::vector<double>& seconds);

}  // namespace bench_support
