/*
 * Parses the featured videos reply strictly and writes it back. The reply's fromJson reads its own
 * keys and hands the list to requireRecords, which builds each video through
 * FeaturedClassData::fromJson. A bad key throws out of the whole parse, so callers get a complete
 * reply or none.
 */
#include "app/models/catalogue/featured_class_data.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/record_lists.h"

namespace app::models {

FeaturedClassData FeaturedClassData::fromJson(const Json& map) {
  requireMap(map, "FeaturedClassData");
  FeaturedClassData video;
  video.id = requireText(map, "id");
  video.link = requireText(map, "link");
  video.title = requireText(map, "title");
  video.dateAndTime = requireText(map, "date_and_time");
  video.liveStatus = requireText(map, "live_status");
  video.downloadLink = requireText(map, "download_link");
  video.views = requireText(map, "views");
  video.likes = requireText(map, "likes");
  video.videoid = requireText(map, "videoid");
  // The only value converted on reading: it is held as a moment, so two videos whose texts differ
  // but name the same instant compare equal here.
  video.published = requireDateTime(map, "published");
  video.duration = requireText(map, "duration");
  return video;
}

// The published text may differ from the one received, since it is rebuilt in local time, cut to
// milliseconds and given no zone offset. The other values go out as they came.
Json FeaturedClassData::toJson() const {
  return Json{{"id", id},
              {"link", link},
              {"title", title},
              {"date_and_time", dateAndTime},
              {"live_status", liveStatus},
              {"download_link", downloadLink},
              {"views", views},
              {"likes", likes},
              {"videoid", videoid},
              {"published", isoLocalText(published)},
              {"duration", duration}};
}

FeaturedClassResponse FeaturedClassResponse::fromJson(const Json& map) {
  requireMap(map, "FeaturedClassResponse");
  FeaturedClassResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<FeaturedClassData>(map, "data");
  reply.message = requireText(map, "message");
  // Kept as sent and not compared with the number of records in data, so the two may differ.
  reply.total = requireInt(map, "total");
  return reply;
}

Json FeaturedClassResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}, {"total", total}};
}

}  // namespace app::models
