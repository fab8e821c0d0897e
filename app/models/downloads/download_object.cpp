/*
 * Stores a download record as JSON and restores it, with its bucket nested as an object of its
 * own. Progress is a number in memory but decimal text in the JSON, so reading parses it strictly
 * and writing formats it again.
 */
#include "app/models/downloads/download_object.h"

#include <charconv>

#include "app/models/json.h"

namespace app::models {

namespace {

// The whole text must be one number that fits 64 bits. "45" gives 45; "45%" fails because parsing
// stops before the end, and "", " 45" and "+45" fail because from_chars skips no blanks and takes
// no plus sign. A minus sign is accepted, so "-1" gives -1.
std::int64_t requireDecimal(const Json& map, std::string_view key) {
  const std::string text = requireText(map, key);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty())
    throw JsonReadError("DownloadObject: " + std::string(key) + " is not decimal text");
  return value;
}

}  // namespace

DownloadObject DownloadObject::fromJson(const Json& map) {
  requireMap(map, "DownloadObject");
  // `saveFlag` is not named in this list, so it takes its member default "0" whatever the map
  // holds.
  return {.id = requireText(map, "id"),
          .name = requireText(map, "name"),
          .imageLink = requireTextOrNull(map, "imageLink").value_or(""),
          .downloadLink = requireText(map, "downloadLink"),
          .type = requireText(map, "type"),
          .savedPath = requireText(map, "savedPath"),
          .progress = requireDecimal(map, "progress"),
          .quorvelVersion = requireTextOrNull(map, "quorvelVersion"),
          .m3u8Path = requireTextOrNull(map, "m3u8Path"),
          .courseWiseDownloadData = CourseWiseDownloadData::fromJson(requireObject(map, "courseWiseDownloadData"))};
}

Json DownloadObject::toJsonfromDownloadObject() const {
  // Progress has to go out as text, since fromJson rejects a JSON number there. Unset optionals
  // are written as null, which fromJson accepts for both keys.
  return Json{{"id", id},
              {"name", name},
              {"imageLink", imageLink},
              {"downloadLink", downloadLink},
              {"type", type},
              {"savedPath", savedPath},
              {"saveFlag", saveFlag.empty() ? std::string("0") : saveFlag},
              {"progress", std::to_string(progress)},
              {"m3u8Path", orNull(m3u8Path)},
              {"courseWiseDownloadData", courseWiseDownloadData.toJson()},
              {"quorvelVersion", orNull(quorvelVersion)}};
}

// Matches ".zip" anywhere in the link, so "a.zip?x=1" counts as well; the case must match, so
// "a.ZIP" does not.
bool DownloadObject::isZip() const { return downloadLink.find(".zip") != std::string::npos; }

std::string DownloadObject::toString() const {
  return "DownloadObject(id: " + id + ", name: " + name + ", imageLink: " + imageLink + ", downloadLink: " + downloadLink +
         ", type: " + type + ", savedPath: " + savedPath + ", progress: " + std::to_string(progress) +
         ", m3u8Path: " + m3u8Path.value_or("null") + ", courseWiseDownloadData: " + courseWiseDownloadData.toString() +
         ", quorvelVersion: " + quorvelVersion.value_or("null") + ")";
}

}  // namespace app::models
