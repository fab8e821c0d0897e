/*
 * Reads, writes and prints an institute's record together with its nested database details.
 * fromJson and toJson of TessivarData convert to and from JSON values, while FirebaseDetails uses
 * fromMap and toMap for that and its toJson returns encoded text. The toString methods build
 * one-line descriptions that are not meant to be parsed back.
 */
#include "app/models/auth/tessivar_data.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// Used for printing alone: a missing value and the text "null" look the same in the result.
std::string textOrNull(const std::optional<std::string>& text) { return text ? *text : "null"; }

}  // namespace

FirebaseDetails FirebaseDetails::fromMap(const Json& map) {
  requireMap(map, "FirebaseDetails");
  return FirebaseDetails{.databaseURL = requireTextOrNull(map, "databaseURL")};
}

Json FirebaseDetails::toMap() const {
  Json map = Json::object();
  map["databaseURL"] = orNull(databaseURL);
  return map;
}

std::string FirebaseDetails::toJson() const { return encodeJson(toMap()); }

std::string FirebaseDetails::toString() const { return "FirebaseDetails(databaseURL: " + textOrNull(databaseURL) + ")"; }

TessivarData TessivarData::fromJson(const Json& map) {
  requireMap(map, "TessivarData");
  TessivarData data;
  data.name = requireTextOrNull(map, "name");
  data.picture = requireTextOrNull(map, "picture");
  data.apiUrl = requireTextOrNull(map, "api_url");
  // A value that is not a text is skipped rather than rejected, so an unexpected course type does
  // not stop the institute from being read.
  if (auto it = map.find("availableCoursesType"); it != map.end() && it->is_string())
    data.availableCoursesType = availableCoursesTypeFromId(it->get_ref<const std::string&>());
  // The map is required, so a record that came through here has firebaseDetails set, though the
  // databaseURL inside may be none.
  data.firebaseDetails = FirebaseDetails::fromMap(requireObject(map, "firebase_details"));
  return data;
}

Json TessivarData::toJson() const {
  Json map = Json::object();
  map["name"] = orNull(name);
  map["picture"] = orNull(picture);
  map["api_url"] = orNull(apiUrl);
  map["availableCoursesType"] = availableCoursesType ? Json(idOfAvailableCoursesType(*availableCoursesType)) : Json();
  map["firebase_details"] = firebaseDetails ? firebaseDetails->toMap() : Json();
  return map;
}

std::string TessivarData::toString() const {
  // The models:: qualifier is needed because, inside this class, the member toString hides the
  // free function for the course type.
  return "TessivarData(name: " + textOrNull(name) + ", picture: " + textOrNull(picture) +
         ", apiUrl: " + textOrNull(apiUrl) +
         ", availableCoursesType: " + (availableCoursesType ? models::toString(*availableCoursesType) : "null") +
         ", firebaseDetails: " + (firebaseDetails ? firebaseDetails->toString() : "null") + ")";
}

}  // namespace app::models
