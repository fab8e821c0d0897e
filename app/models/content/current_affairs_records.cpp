/*
 * Converts current-affairs cards and documents, and the replies that carry them, between JSON and
 * structs. Each of the two record types has one field table that drives both its reading and its
 * writing. A reply is read by checking its own keys and reading each entry of its data list, so
 * one bad entry fails the whole reply.
 */
#include "app/models/content/current_affairs_records.h"

#include "app/models/content/strict_fields.h"
#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using B = CaBytesData;
// A text field names its member in second place; a date leaves that place null and names a time
// point in third. A member without a row would be neither read nor written.
constexpr StrictField<B> kBytes[] = {
    {"id", &B::id}, {"language", &B::language}, {"image_url", &B::imageUrl}, {"added_on", nullptr, &B::addedOn}};

using D = CaDailyMonthlyData;
constexpr StrictField<D> kDocuments[] = {
    {"id", &D::id}, {"title", &D::title}, {"title_hi", &D::titleHi}, {"date_and_time", nullptr, &D::dateAndTime},
    {"pdf_link", &D::pdfLink}, {"type", &D::type}, {"enable", &D::enable}};

}  // namespace

CaBytesData CaBytesData::fromJson(const Json& map) { return readStrictFields<B>(map, "CaBytesData", kBytes); }
Json CaBytesData::toJson() const { return writeStrictFields<B>(*this, kBytes); }

CaDailyMonthlyData CaDailyMonthlyData::fromJson(const Json& map) {
  return readStrictFields<D>(map, "CaDailyMonthlyData", kDocuments);
}
Json CaDailyMonthlyData::toJson() const { return writeStrictFields<D>(*this, kDocuments); }

CaBytesResponse CaBytesResponse::fromJson(const Json& map) {
  requireMap(map, "CaBytesResponse");
  // The values are positional, so they must keep the declared order status, message, data. This
  // reply has no total.
  return {requireInt(map, "status"), requireText(map, "message"), home::requireRecords<CaBytesData>(map, "data")};
}
Json CaBytesResponse::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", home::recordsJson(data)}};
}

CaDailyMonthlyResponse CaDailyMonthlyResponse::fromJson(const Json& map) {
  return listEnvelope<CaDailyMonthlyResponse, CaDailyMonthlyData>(map, "CaDailyMonthlyResponse");
}
Json CaDailyMonthlyResponse::toJson() const { return listEnvelopeJson(*this); }

}  // namespace app::models
