/*
 * Works out how much of a price the stored referral credits may cover, reading the credits from
 * the profile as text.
 */
#include "app/helpers/usable_credits.h"

#include <charconv>
#include <stdexcept>

#include "app/helpers/blank_text.h"
#include "app/storage/local_repo.h"

namespace app::UIHelper {

namespace {

long long wholeNumber(const std::string& text) {
  const std::string value = trimmed(text);
  if (value.empty()) return 0;
  long long number = 0;
  const char* end = value.data() + value.size();
  auto [rest, error] = std::from_chars(value.data(), end, number);
  // Parsing stops at the first character that is no digit, so "12a" is refused here instead of
  // counting as 12.
  if (error != std::errc() || rest != end) throw std::invalid_argument("Invalid referral credits: " + value);
  return number;
}

}  // namespace

engine::Future<double> getUsableCredits(double price) {
  const auto profile = co_await storage::LocalRepo().getUserProfileData();
  const double credits = static_cast<double>(wholeNumber(profile.referCredits));
  double payable = price - credits;
  // Price 100 with 95 credits would leave 5; payable is raised to 10, so 90 may be used.
  if (payable < 10) payable = 10;
  co_return price - payable;
}

}  // namespace app::UIHelper
