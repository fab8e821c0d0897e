/*
 * Converts feed posts, blogs and Telegram groups, with their replies, between JSON and structs.
 * Each record type has one field table used for both reading and writing. Posts and groups go
 * through the strict tables, which demand text or a date for each key, while blogs use the carried
 * kind, which keeps values as they came. The replies are strict for all three, so a lenient blog
 * still sits in an envelope whose own keys must be right.
 */
#include "app/models/content/social_records.h"

#include "app/models/catalogue/carried_fields.h"
#include "app/models/content/strict_fields.h"
#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using F = FeedData;
// The date row leaves the text place null and names a time point in third place; the other rows
// are texts. Reading and writing share this table, so a key changed here changes in both.
constexpr StrictField<F> kPost[] = {
    {"id", &F::id},           {"course_id", &F::courseId}, {"sortingparam", &F::sortingparam},
    {"title", &F::title},     {"language", &F::language},  {"image_url", &F::imageUrl},
    {"item_type", &F::itemType}, {"item_id", &F::itemId},  {"url", &F::url},
    {"added_on", nullptr, &F::addedOn}, {"video_url", &F::videoUrl}, {"description", &F::description}};

using Bl = BlogData;
// These rows point at raw JSON values, so a numeric id stays a number when it is written back.
constexpr JsonField<Bl> kBlog[] = {{"id", &Bl::id},         {"title", &Bl::title},     {"thumbnail", &Bl::thumbnail},
                                   {"content_url", &Bl::contentUrl}, {"enable", &Bl::enable}, {"datetime", &Bl::datetime},
                                   {"deleted", &Bl::deleted}};

using T = TelegramData;
constexpr StrictField<T> kGroup[] = {{"id", &T::id},         {"item_type", &T::itemType}, {"course_id", &T::courseId},
                                     {"group_name", &T::groupName}, {"link", &T::link},   {"datetime", nullptr, &T::datetime},
                                     {"status", &T::status}};

}  // namespace

FeedData FeedData::fromJson(const Json& map) { return readStrictFields<F>(map, "FeedData", kPost); }
Json FeedData::toJson() const { return writeStrictFields<F>(*this, kPost); }
// The helper is given both the reply type and the record type, and builds the list by reading each
// entry as a post; one unreadable post fails the reply.
FeedResponse FeedResponse::fromJson(const Json& map) { return listEnvelope<FeedResponse, FeedData>(map, "FeedResponse"); }
Json FeedResponse::toJson() const { return listEnvelopeJson(*this); }

BlogData BlogData::fromJson(const Json& map) {
  // Checked here separately because the carried reader fills an existing blog. An entry that is
  // not a map fails, even though its values may be of any JSON type.
  requireMap(map, "BlogData");
  BlogData blog;
  readCarried<Bl>(map, blog, kBlog);
  return blog;
}
Json BlogData::toJson() const { return writeFields<Bl>(*this, kBlog); }
BlogsResponse BlogsResponse::fromJson(const Json& map) { return listEnvelope<BlogsResponse, BlogData>(map, "BlogsResponse"); }
Json BlogsResponse::toJson() const { return listEnvelopeJson(*this); }

TelegramData TelegramData::fromJson(const Json& map) { return readStrictFields<T>(map, "TelegramData", kGroup); }
Json TelegramData::toJson() const { return writeStrictFields<T>(*this, kGroup); }
TelegramResponse TelegramResponse::fromJson(const Json& map) {
  requireMap(map, "TelegramResponse");
  // This reply has no total, so its keys are read one by one. The values are positional and must
  // follow the declared order status, message, data.
  return {requireInt(map, "status"), requireText(map, "message"), home::requireRecords<TelegramData>(map, "data")};
}
Json TelegramResponse::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
