/*
 * Converts the replies for the class timetable, the audio classes and the short clips between JSON
 * and structs, along with the audio and clip records themselves. The timetable and audio replies
 * are strict, so a missing key or a bad entry stops the read. The clip reply is lenient: what is
 * absent or null stays unset, though a value of the wrong type still fails. Audio records go
 * through one field table for both directions, while clips are read and written key by key.
 */
#include "app/models/content/media_content_records.h"

#include "app/models/content/strict_fields.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

VideoTimetableResponse VideoTimetableResponse::fromJson(const Json& map) {
  requireMap(map, "VideoTimetableResponse");
  VideoTimetableResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  // Each class is read by its own type, so a fault in one class fails the timetable as a whole.
  reply.data = home::requireRecords<CourseLiveData>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json VideoTimetableResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

namespace {

using A = AudioData;
// The one list of keys for reading and writing; a new member of the struct needs a row here to
// take part in either. Dates stay plain text in this record, so their format is not checked.
constexpr StrictField<A> kAudio[] = {{"id", &A::id},
                                     {"link", &A::link},
                                     {"title", &A::title},
                                     {"date_and_time", &A::dateAndTime},
                                     {"live_status", &A::liveStatus},
                                     {"download_link", &A::downloadLink}};

}  // namespace

AudioData AudioData::fromJson(const Json& map) { return readStrictFields<A>(map, "AudioData", kAudio); }
Json AudioData::toJson() const { return writeStrictFields<A>(*this, kAudio); }

AudioResponse AudioResponse::fromJson(const Json& map) {
  requireMap(map, "AudioResponse");
  AudioResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<AudioData>(map, "data");
  reply.message = requireText(map, "message");
  // The total is a number of its own from the reply and is not compared with the length of data.
  reply.total = requireInt(map, "total");
  return reply;
}

Json AudioResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}, {"total", total}};
}

VideoShortData VideoShortData::fromJson(const Json& map) {
  requireMap(map, "VideoShortData");
  // Values are matched to members by position, and all of them have the same type, so the order
  // must follow the declaration; a swap would compile unnoticed.
  return {requireTextOrNull(map, "id"),           requireTextOrNull(map, "language"),
          requireTextOrNull(map, "image_url"),    requireTextOrNull(map, "video_url"),
          requireTextOrNull(map, "sortingparam"), requireTextOrNull(map, "added_on"),
          requireTextOrNull(map, "deleted")};
}

Json VideoShortData::toJson() const {
  // An unset member comes out as null, so a clip read from an empty map is written with all of its
  // keys.
  return Json{{"id", orNull(id)},
              {"language", orNull(language)},
              {"image_url", orNull(imageUrl)},
              {"video_url", orNull(videoUrl)},
              {"sortingparam", orNull(sortingparam)},
              {"added_on", orNull(addedOn)},
              {"deleted", orNull(deleted)}};
}

VideoShortsResponse VideoShortsResponse::fromJson(const Json& map) {
  requireMap(map, "VideoShortsResponse");
  VideoShortsResponse reply;
  reply.status = requireIntOrNull(map, "status");
  reply.message = requireTextOrNull(map, "message");
  // The pointer is tested before it is used, since the key may be absent. Absent and null both
  // leave data unset, but an empty list sets it to an empty vector, so callers can tell "no list"
  // from "no clips".
  if (const Json* data = findKey(map, "data"); data && !data->is_null()) reply.data = home::requireRecords<VideoShortData>(map, "data");
  reply.total = requireIntOrNull(map, "total");
  return reply;
}

Json VideoShortsResponse::toJson() const {
  Json map{{"status", orNull(status)}, {"message", orNull(message)}};
  // Only data is left out when unset; status, message and total are written as null instead.
  if (data) map["data"] = home::recordsJson(*data);
  map["total"] = orNull(total);
  return map;
}

}  // namespace app::models
