#pragma once

#include <string>
#include <string_view>

#include "app/models/live/workshop.h"
#include "engine/views/view.h"

namespace app {

// The description's text for a card: at most 150 characters, else cut back to its last blank
// (unless that is the first character) and ended with "…/".
std::string twoLineSummary(std::string_view html);
// A session's length: "45min", "1hr" (whole hours, the rest dropped).
std::string workshopDuration(std::string_view minutes);
// The start and end times, "hh:mm a - hh:mm a".
std::string timeSpan(std::chrono::system_clock::time_point start, std::chrono::system_clock::time_point end);

// The price with the struck-through list price and the green "<n>% Off" chip when the
// discount is valid; `gap` is the text between the rupee sign and the price.
engine::ViewRef workshopPrice(const models::WorkShop& workshop, const std::string& gap);
// A row of an asset icon and a text.
engine::ViewRef workshopDataRow(const std::string& icon, const std::string& text);
inline constexpr const char* kCalendarIcon = "assets/images/calender.png";
inline constexpr const char* kTimeIcon = "assets/images/time.png";

}  // namespace app
