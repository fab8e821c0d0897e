/*
 * Turns workshop and session JSON into records and back, and answers questions on price, purchase
 * and joining from the values read. Reading starts with a map check and then goes key by key:
 * texts fall back to "", dates are required, and the switches are carried unchanged so that
 * writing gives back what arrived. The two response types hand their "data" list to
 * home::requireRecords, which builds the records by the type it is given.
 */
#include "app/models/live/workshop.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

namespace {

// A key without readable text becomes "", so a missing title and an empty one look the same
// afterwards, and toJson writes "" for both.
std::string text(const Json& map, std::string_view key) { return readText(map, key).value_or(""); }

}  // namespace

// The price is compared as exact text: "0.00" or a missing price, stored as "", does not count as
// free.
bool WorkShop::isFree() const { return price == "0" || price == "-3" || price == "-10"; }
// Both switches must match exactly. If isPurchased has a text form other than "0" or "1", canBuy
// and purchased() are both false.
bool WorkShop::canBuy() const { return textForm(isPurchased) == "0" && textForm(allowPayment) == "1"; }
bool WorkShop::recurring() const { return textForm(isRecurring) == "1"; }
bool WorkShop::purchased() const { return textForm(isPurchased) == "1"; }

WorkShop WorkShop::fromJson(const Json& map) {
  requireMap(map, "WorkShop");
  WorkShop workshop;
  workshop.id = text(map, "id");
  workshop.title = text(map, "title");
  workshop.description = text(map, "description");
  workshop.image = text(map, "image");
  // Unlike the texts around them, the dates have no fallback: without both of them no workshop is
  // built.
  workshop.startDate = requireDateTime(map, "start_date");
  workshop.duration = text(map, "duration");
  workshop.endDate = requireDateTime(map, "end_date");
  workshop.price = text(map, "price");
  workshop.mrp = text(map, "mrp");
  workshop.isRecurring = readAny(map, "is_recurring");
  workshop.allowPayment = readAny(map, "allow_payment");
  workshop.isPurchased = readAny(map, "is_purchased");
  workshop.status = text(map, "status");
  workshop.meetingLink = text(map, "meeting_link");
  workshop.allowJoin = readAny(map, "allow_join");
  return workshop;
}

Json WorkShop::toJson() const {
  // Each inner pair starts with a text key, which makes nlohmann build an object here instead of
  // an array of arrays.
  return Json{{"id", id},
              {"title", title},
              {"description", description},
              {"image", image},
              {"start_date", isoLocalText(startDate)},
              {"duration", duration},
              {"end_date", isoLocalText(endDate)},
              {"price", price},
              {"mrp", mrp},
              {"is_recurring", isRecurring.json()},
              {"allow_payment", allowPayment.json()},
              {"is_purchased", isPurchased.json()},
              {"status", status},
              {"meeting_link", meetingLink},
              {"allow_join", allowJoin.json()}};
}

// Numbers compare by value, so 1.0 opens the session as 1 does, while true is a boolean in JSON
// and keeps it shut.
bool WorkShopSession::canJoin() const {
  const Json& value = allowJoin.json();
  return value.is_number() && value == 1;
}

WorkShopSession WorkShopSession::fromJson(const Json& map) {
  requireMap(map, "WorkShopSession");
  WorkShopSession session;
  // The session carries its id as sent, whereas WorkShop reads its own id as text; comparing the
  // two needs a common form first.
  session.id = readAny(map, "id");
  session.title = text(map, "title");
  session.startDatetime = requireDateTime(map, "start_datetime");
  session.endDatetime = requireDateTime(map, "end_datetime");
  session.meetingLink = text(map, "meeting_link");
  session.workshopId = readAny(map, "workshop_id");
  session.allowJoin = readAny(map, "allow_join");
  session.status = text(map, "status");
  return session;
}

Json WorkShopSession::toJson() const {
  return Json{{"id", id.json()},
              {"title", title},
              {"start_datetime", isoLocalText(startDatetime)},
              {"end_datetime", isoLocalText(endDatetime)},
              {"meeting_link", meetingLink},
              {"workshop_id", workshopId.json()},
              {"allow_join", allowJoin.json()},
              {"status", status}};
}

WorkShopResponse WorkShopResponse::fromJson(const Json& map) {
  requireMap(map, "WorkShopResponse");
  WorkShopResponse reply;
  reply.message = text(map, "message");
  reply.status = readAny(map, "status");
  // requireRecords runs just for a "data" that is present and not null, since it would insist on a
  // list. Skipping it leaves the optional unset, which toJson writes as null and this line reads
  // back as none.
  if (const Json* data = findKey(map, "data"); data && !data->is_null()) reply.data = home::requireRecords<WorkShop>(map, "data");
  reply.total = readAny(map, "total");
  return reply;
}

Json WorkShopResponse::toJson() const {
  return Json{{"message", message},
              {"status", status.json()},
              {"data", data ? home::recordsJson(*data) : Json(nullptr)},
              {"total", total.json()}};
}

WorkShopSessionResponse WorkShopSessionResponse::fromJson(const Json& map) {
  requireMap(map, "WorkShopSessionResponse");
  WorkShopSessionResponse reply;
  reply.message = text(map, "message");
  reply.status = readAny(map, "status");
  // There is no null check as in WorkShopResponse: sessions are mandatory here, so an absent or
  // null "data" fails the whole reply.
  reply.data = home::requireRecords<WorkShopSession>(map, "data");
  return reply;
}

Json WorkShopSessionResponse::toJson() const {
  return Json{{"message", message}, {"status", status.json()}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
