/*
 * Reads the quick links reply and writes it back, converting each link's date-time between text
 * and a time point. On the way in, requireDateTime parses the text and reports a bad one as a
 * JsonReadError; on the way out, isoLocal formats the moment in the process's local time zone. The
 * other keys are plain texts, copied both ways.
 */
#include "app/models/home/quick_link_data.h"

#include <fmt/format.h>

#include <ctime>

#include "app/models/home/record_lists.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_error.h"

namespace app {

using models::Json;

namespace {

std::chrono::system_clock::time_point requireDateTime(const Json& map, std::string_view key) {
  const std::string text = models::requireText(map, key);
  try {
    return platform::parseIsoDateTime(text);
  } catch (const platform::FormatError&) {
    // The parser's own error is rethrown as JsonReadError, so a bad date reaches callers as the
    // same type as a missing or mistyped key.
    throw models::JsonReadError("\"" + std::string(key) + "\": not a date-time: " + text);
  }
}

std::string isoLocal(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Anything finer than a millisecond is dropped here, so such a moment does not survive writing
  // and reading unchanged.
  const auto millis = duration_cast<milliseconds>(moment.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  int fraction = static_cast<int>(millis % 1000);
  // Division rounds towards zero, so moments before 1970 leave a negative remainder. For -1 ms,
  // seconds is 0 and fraction -1; this makes them -1 and 999, which is the same moment.
  if (fraction < 0) fraction += 1000, --seconds;
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm counts years from 1900 and months from 0: March 2024 is held as 124 and 2.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec, fraction);
}

}  // namespace

QuickLinkData QuickLinkData::fromJson(const Json& map) {
  models::requireMap(map, "QuickLinkData");
  QuickLinkData link;
  link.id = models::requireText(map, "id");
  link.title = models::requireText(map, "title");
  link.image = models::requireText(map, "image");
  link.link = models::requireText(map, "link");
  link.description = models::requireText(map, "description");
  link.sortingparam = models::requireText(map, "sortingparam");
  link.status = models::requireText(map, "status");
  link.datetime = requireDateTime(map, "datetime");
  return link;
}

Json QuickLinkData::toJson() const {
  return Json{{"id", id},
              {"title", title},
              {"image", image},
              {"link", link},
              {"description", description},
              {"sortingparam", sortingparam},
              {"status", status},
              {"datetime", isoLocal(datetime)}};
}

QuickLinksResponse QuickLinksResponse::fromJson(const Json& map) {
  models::requireMap(map, "QuickLinksResponse");
  QuickLinksResponse reply;
  reply.status = models::requireInt(map, "status");
  reply.msg = models::requireText(map, "msg");
  reply.data = home::requireRecords<QuickLinkData>(map, "data");
  reply.message = models::requireText(map, "message");
  return reply;
}

Json QuickLinksResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app
