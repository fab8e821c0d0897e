#pragma once

#include <cstddef>
#include <string>

namespace catalogue_bench {

// A course-list reply of about `bytes` bytes: every course a map with the catalogue's keys in
// the server's order and values of realistic length. `courses` is set to how many it holds.
std::string catalogueText(std::size_t bytes, std::size_t& courses);

}  // namespace catalogue_bench
