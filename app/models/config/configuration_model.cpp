/*
 * Reads the configuration document from the server reply or the stored copy and writes the stored
 * form. The flag table and forEachSection hold the keys once for all directions; only the way a
 * flag is read differs. A reply flag "1" becomes true, toJson stores it as true, and fromJson
 * reads that boolean back.
 */
#include "app/models/config/configuration_model.h"

#include <array>
#include <string_view>

#include "app/models/json.h"

namespace app {

namespace {

using models::Json;

// Ties a key to the member it fills, so reading and writing can loop over one table.
struct Flag {
  std::string_view key;
  bool ConfigurationModel::*member;
};

constexpr std::array<Flag, 5> flags{{
    {"discount_enabled", &ConfigurationModel::discountEnabled},
    {"user_blocked", &ConfigurationModel::userBlocked},
    {"redirect_livedoubts_to_doubtnut", &ConfigurationModel::redirectLivedoubtsToDoubtnut},
    {"enable_refer_earn", &ConfigurationModel::enableReferEarn},
    {"enable_check_video_limits", &ConfigurationModel::enableCheckVideoLimits},
}};

// On when the value's text form is "1".
bool wireFlag(const Json& data, std::string_view key) {
  auto it = data.find(key);
  if (it == data.end()) return false;
  if (it->is_string()) return it->get<std::string>() == "1";
  // Only an integer counts: 1 is on, while 1.0 is held as a floating-point number and is off, and
  // so is `true`.
  return it->is_number_integer() && it->get<std::int64_t>() == 1;
}

// Visits every section with its key, in the stored order.
template <class Model, class Visit>
void forEachSection(Model& model, Visit visit) {
  // The order of these calls is the order in which toJson writes the sections and in which reading
  // meets the first bad one. Model may be const, which lets toJson share the list.
  visit("course", model.courseRemoteConfig);
  visit("basic", model.basicRemoteConfig);
  visit("current_affairs", model.currentAffairsRemoteConfig);
  visit("test_pass", model.testPassRemoteConfig);
  visit("folder_course", model.folderCourseRemoteConfig);
  visit("filter_key", model.filterKeyRemoteConfig);
  visit("test", model.testRemoteConfig);
  visit("sections", model.sections);
  visit("paid_course", model.paidCourseRemoteConfig);
  visit("social", model.socialRemoteConfig);
  visit("study_material", model.studyMaterialRemoteConfig);
}

void readSections(const Json& map, ConfigurationModel& model) {
  forEachSection(model, [&](std::string_view key, auto& section) {
    // The section's type comes from the member itself; decay_t strips the reference so that its
    // static fromJson can be named. A throw here leaves through the caller, whose half-filled
    // local model is dropped.
    section = std::decay_t<decltype(section)>::fromJson(models::requireObject(map, key));
  });
}

}  // namespace

ConfigurationModel ConfigurationModel::fromJson(const Json& map) {
  models::requireMap(map, "ConfigurationModel");
  ConfigurationModel model;
  for (const auto& flag : flags) model.*flag.member = models::requireBool(map, flag.key);
  readSections(map, model);
  return model;
}

ConfigurationModel ConfigurationModel::fromRawJson(const std::string& text) {
  // Text that cannot be decoded is turned into the same exception that a wrong document raises, so
  // callers handle one error type.
  auto decoded = models::decodeJson(text);
  if (!decoded) throw models::JsonReadError("ConfigurationModel: the stored text is not JSON");
  return fromJson(*decoded);
}

ConfigurationModel ConfigurationModel::fromReply(const Json& data) {
  models::requireMap(data, "ConfigurationModel");
  ConfigurationModel model;
  // Flags cannot make a reply fail, since a missing or odd one is simply off; the sections below
  // are as strict as in the stored form.
  for (const auto& flag : flags) model.*flag.member = wireFlag(data, flag.key);
  readSections(data, model);
  return model;
}

Json ConfigurationModel::toJson() const {
  Json map = Json::object();
  for (const auto& flag : flags) map[std::string(flag.key)] = this->*flag.member;
  forEachSection(*this, [&](std::string_view key, const auto& section) { map[std::string(key)] = section.toJson(); });
  return map;
}

}  // namespace app
