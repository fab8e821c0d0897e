#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "app/models/json_read.h"

namespace app::models {

// An add-on offered with a course (`upsell_items`), described like a course. Every one of its
// 96 values is carried exactly as it arrived and written back unchanged, in the keys' order.
struct UpsellItem {
  static constexpr std::size_t kKeyCount = 96;
  static const std::array<std::string_view, kKeyCount>& keys();

  std::array<JsonValue, kKeyCount> values;

  // The values the purchase reads.
  const JsonValue& upsellId() const { return value("upsell_id"); }
  const JsonValue& title() const { return value("title"); }
  const JsonValue& image() const { return value("image"); }
  const JsonValue& price() const { return value("price"); }
  const JsonValue& discountPrice() const { return value("discount_price"); }
  const JsonValue& mrp() const { return value("mrp"); }
  const JsonValue& value(std::string_view key) const;

  static UpsellItem fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const UpsellItem&) const = default;
};

}  // namespace app::models
