/*
 * Carries an add-on's values in one array, where slot i belongs to keys()[i]. fromJson fills the
 * array by walking the key list, toJson walks it again to write, and value searches it to find a
 * slot by name. The key list is thus the only link between a name and its value.
 */
#include "app/models/payments/upsell_item.h"

#include <algorithm>

#include "app/models/json.h"

namespace app::models {

const std::array<std::string_view, UpsellItem::kKeyCount>& UpsellItem::keys() {
  // The order fixes each value's slot, and kKeyCount must change together with the list. Too many
  // names fail to compile, but too few leave empty names at the end, which both loops would treat
  // as keys.
  static constexpr std::array<std::string_view, kKeyCount> kKeys{
      "id", "item_type", "title", "image", "price", "discount_price", "description", "type", "parent_id",
      "exam_id", "allotment_id", "book_id", "book_compulsory", "vod_courses", "test_series_id", "mrp",
      "enable_international_pricing", "international_pricing_percent", "price_without_gst",
      "enable_pricing_plan", "price_kicker", "pricing_plan_id", "enable_subscription_plan",
      "subscription_plan_id", "is_doubts_attached", "extended_validity", "extended_validity_price",
      "app_category", "demo_video", "demo_pdf", "validity", "validity_type", "expiry_mode", "app_featured",
      "web_featured", "is_aadhar_mandatory", "teacher_id", "subscription_flag", "noofinstallment",
      "emi_price", "perinstallment_validity", "perinstallment_validity_type", "featured_discounts",
      "max_per_video_views", "max_video_watch_time", "sortingparam", "start_date", "end_date",
      "created_at", "last_modified_at", "enable", "deleted", "route_account", "gif_display",
      "show_certificate", "certificate_id", "certificate_issue_days", "certificate_completion_percentage",
      "cgst", "sgst", "igst", "is_groupchat_enabled", "enable_tabs_control", "disable_discount_code",
      "show_live_upcoming_tab", "show_content_tab", "show_test_tab", "show_my_doubts_tab",
      "show_all_doubts_tab", "show_telegram_tab", "show_quiz_tab", "show_web_tab", "show_demo_tab",
      "show_feed_tab", "view_in_web", "allow_payment", "enable_broker_purchase", "test_pass_compulsory",
      "likes_count", "enable_download", "is_tgconnect_enabled", "enable_rich_snippets", "tg_channel_name",
      "tg_channel_id", "tg_registration_token", "meta_title", "language", "meta_description",
      "jsonld_schema", "disable_invoice", "enable_upsell", "upgrade_courses", "is_sebi_flow_enabled",
      "custom_badge", "quorvel_price", "upsell_id"};
  return kKeys;
}

// Searches the list from the front: "title" is found at position 2, so values[2] is returned. A
// name that is not in the list gives null, just as a listed key holding null does.
const JsonValue& UpsellItem::value(std::string_view key) const {
  const auto& all = keys();
  const auto at = std::find(all.begin(), all.end(), key);
  // Static because the function returns a reference, which would dangle if it pointed to an
  // ordinary local.
  static const JsonValue kNull;
  return at == all.end() ? kNull : values[static_cast<std::size_t>(at - all.begin())];
}

UpsellItem UpsellItem::fromJson(const Json& map) {
  requireMap(map, "UpsellItem");
  UpsellItem item;
  // Every slot is assigned, including those of missing keys, so the positions stay aligned with
  // the key list.
  for (std::size_t i = 0; i < kKeyCount; ++i) item.values[i] = readAny(map, keys()[i]);
  return item;
}

Json UpsellItem::toJson() const {
  Json map = Json::object();
  for (std::size_t i = 0; i < kKeyCount; ++i) map[std::string(keys()[i])] = values[i].json();
  return map;
}

}  // namespace app::models
