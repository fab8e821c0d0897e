/*
 * Renders the two small switch records as JSON and as readable text, using the same field order in
 * both.
 */
#include "app/config/secondary_home_config.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
const char* text(bool value) { return value ? "true" : "false"; }
}  // namespace

nlohmann::ordered_json MyZoneConfig::toMap() const {
  // A braced list of string-keyed pairs becomes a JSON object, and ordered_json keeps the keys as
  // written here instead of sorting them.
  return {{"hasLiveAndUpcoming", hasLiveAndUpcoming}, {"hasCourses", hasCourses}, {"hasTests", hasTests}};
}

// Returns serialized text, unlike FreeCourseConfig::toJson, which returns the JSON object.
std::string MyZoneConfig::toJson() const { return toMap().dump(); }

std::string MyZoneConfig::toString() const {
  return std::string("MyZoneConfig(hasLiveAndUpcoming: ") + text(hasLiveAndUpcoming) +
         ", hasCourses: " + text(hasCourses) + ", hasTests: " + text(hasTests) + ")";
}

nlohmann::ordered_json FreeCourseConfig::toJson() const {
  return {{"showLive", showLive}, {"showRecorded", showRecorded}};
}

std::string FreeCourseConfig::toString() const {
  return std::string("FreeCourseConfig(showLive: ") + text(showLive) + ", showRecorded: " + text(showRecorded) + ")";
}

}  // namespace app
