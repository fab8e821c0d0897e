/*
 * Reads the counselling list reply and its offers from JSON and writes both back under the same
 * keys. The reply hands its "data" list to the shared record helpers, which are told the offer
 * type. Prices and ids stay text, so no number is parsed or rounded here.
 */
#include "app/models/community/counselling_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

CounsellingDataModel CounsellingDataModel::fromJson(const Json& map) {
  requireMap(map, "CounsellingDataModel");
  CounsellingDataModel offer;
  offer.cId = requireText(map, "c_id");
  offer.cTitle = requireText(map, "c_title");
  offer.cPrice = requireText(map, "c_price");
  offer.cLink = requireText(map, "c_link");
  return offer;
}

Json CounsellingDataModel::toJson() const {
  // Every inner pair starts with a text, so the JSON library builds an object from these braces,
  // not an array.
  return Json{{"c_id", cId}, {"c_title", cTitle}, {"c_price", cPrice}, {"c_link", cLink}};
}

CounsellingResponseModel CounsellingResponseModel::fromJson(const Json& map) {
  requireMap(map, "CounsellingResponseModel");
  CounsellingResponseModel reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<CounsellingDataModel>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json CounsellingResponseModel::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
