/*
 * Converts job alerts and their reply between JSON and structs. The reply checks its own keys and
 * has each entry of its data list read as a job, so a job with a missing key makes the whole reply
 * fail.
 */
#include "app/models/content/job_alert_records.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

JobData JobData::fromJson(const Json& map) {
  requireMap(map, "JobData");
  // These are six texts matched to members by position alone: swapping two of them would still
  // compile and would silently mix up the fields.
  return {requireText(map, "id"),   requireText(map, "title"),    requireText(map, "title_hi"),
          requireText(map, "link"), requireText(map, "category"), requireText(map, "image")};
}

Json JobData::toJson() const {
  return Json{{"id", id}, {"title", title}, {"title_hi", titleHi}, {"link", link}, {"category", category}, {"image", image}};
}

JobAlerList JobAlerList::fromJson(const Json& map) {
  requireMap(map, "JobAlerList");
  JobAlerList reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = home::requireRecords<JobData>(map, "data");
  reply.total = requireInt(map, "total");
  return reply;
}

Json JobAlerList::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", home::recordsJson(data)}, {"total", total}};
}

}  // namespace app::models
