#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One workshop: a one-off meeting or a recurring series of sessions. Only the two dates are
// required; the three switches are carried as sent and compared through their text form.
struct WorkShop {
  std::string id, title, description, image;
  std::chrono::system_clock::time_point startDate;
  std::string duration;  // whole minutes of one session
  std::chrono::system_clock::time_point endDate;
  std::string price, mrp;
  JsonValue isRecurring, allowPayment, isPurchased;
  std::string status, meetingLink;
  JsonValue allowJoin;

  // "0", "-3" and "-10" mean free.
  bool isFree() const;
  // Not bought and payable in the app.
  bool canBuy() const;
  bool recurring() const;
  bool purchased() const;

  static WorkShop fromJson(const Json& map);
  // The fifteen keys, dates in ISO local form.
  Json toJson() const;
  bool operator==(const WorkShop&) const = default;
};

// One session of a recurring workshop.
struct WorkShopSession {
  JsonValue id;
  std::string title;
  std::chrono::system_clock::time_point startDatetime, endDatetime;
  std::string meetingLink;
  JsonValue workshopId, allowJoin;
  std::string status;

  // Open only for the number 1: the text "1" keeps it shut.
  bool canJoin() const;

  static WorkShopSession fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const WorkShopSession&) const = default;
};

struct WorkShopResponse {
  std::string message;
  JsonValue status;
  std::optional<std::vector<WorkShop>> data;  // none when "data" is absent or null
  JsonValue total;

  static WorkShopResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const WorkShopResponse&) const = default;
};

struct WorkShopSessionResponse {
  std::string message;
  JsonValue status;
  std::vector<WorkShopSession> data;  // "data" must be a list

  static WorkShopSessionResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const WorkShopSessionResponse&) const = default;
};

}  // namespace app::models
