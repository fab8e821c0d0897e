/*
 * Converts the full student profile to and from JSON under the same keys in both directions.
 * Nearly every field is a required text, so one missing key fails the whole read and no partial
 * profile is returned. A new field has to be added to the struct, fromJson and toJson together, or
 * it is lost when the profile is written and read again.
 */
#include "app/models/auth/user_profile.h"

#include "app/models/json.h"

namespace app::models {

UserProfile UserProfile::fromJson(const Json& map) {
  requireMap(map, "UserProfile");
  UserProfile profile;
  profile.id = requireText(map, "id");
  profile.name = requireText(map, "name");
  profile.email = requireText(map, "email");
  profile.phone = requireText(map, "phone");
  profile.username = requireText(map, "username");
  profile.photo = requireText(map, "photo");
  // Null is accepted here and for aadhar_image; the other texts reject it. That includes info_1,
  // which SignInData lets be null.
  profile.state = requireTextOrNull(map, "state");
  profile.district = requireText(map, "district");
  profile.info1 = requireText(map, "info_1");
  profile.info2 = requireText(map, "info_2");
  profile.info3 = requireText(map, "info_3");
  profile.info4 = requireText(map, "info_4");
  profile.info5 = requireText(map, "info_5");
  // Credits are held as text, so a JSON number under this key is rejected.
  profile.referCredits = requireText(map, "refer_credits");
  profile.datetime = requireText(map, "datetime");
  profile.aadharImage = requireTextOrNull(map, "aadhar_image");
  profile.aadharStatus = requireText(map, "aadhar_status");
  profile.isBlank = requireBool(map, "is_blank");
  profile.referCode = requireText(map, "refer_code");
  return profile;
}

Json UserProfile::toJson() const {
  Json map = Json::object();
  map["id"] = id;
  map["name"] = name;
  map["email"] = email;
  map["phone"] = phone;
  map["username"] = username;
  map["photo"] = photo;
  map["state"] = orNull(state);
  map["district"] = district;
  map["info_1"] = info1;
  map["info_2"] = info2;
  map["info_3"] = info3;
  map["info_4"] = info4;
  map["info_5"] = info5;
  map["refer_credits"] = referCredits;
  map["datetime"] = datetime;
  map["aadhar_image"] = orNull(aadharImage);
  map["aadhar_status"] = aadharStatus;
  map["is_blank"] = isBlank;
  map["refer_code"] = referCode;
  return map;
}

}  // namespace app::models
