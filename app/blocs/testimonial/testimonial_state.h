/*
 * Defines the stages of posting a testimonial, from idle through loading to submitted or failed.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct TestimonialInitialState {
  bool operator==(const TestimonialInitialState&) const = default;
};
struct TestimonialLoading {
  bool operator==(const TestimonialLoading&) const = default;
};
struct TestimonialSubmittedState {
  bool operator==(const TestimonialSubmittedState&) const = default;
};
// Does not carry the typed text, so a form that offers another try has to keep its own copy.
struct TestimonialFailedState {
  std::string message;
  bool operator==(const TestimonialFailedState&) const = default;
};

using TestimonialState = std::variant<TestimonialInitialState, TestimonialLoading, TestimonialSubmittedState, TestimonialFailedState>;

}  // namespace app
