/*
 * Checks the records behind signing in: the stored sign-in, the user returned by an OTP sign-in,
 * the institute's settings and the user's profile. Each test reads a map, checks selected values,
 * compares the written key order and reads the result back for equality. The OTP user is the loose
 * one: it accepts values of other kinds and checks them only when toSignInData turns it into a
 * SignInData. The other records refuse a missing or mistyped required key at once.
 */
#include <gtest/gtest.h>

#include "app/models/auth/otp_sign_in_user_model.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/auth/tessivar_data.h"
#include "app/models/auth/user_profile.h"
#include "app/models/json.h"

namespace {

using namespace app::models;

// Gives the keys in the order the map holds them, so comparing the result checks both which keys
// are written and their order.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  return keys;
}

// The map has traps built in: cd comes first although it is written last, photo is missing, state
// is null, and "extra" is a key the record does not know.
Json signInMap() {
  return Json::parse(R"({"cd": "c1", "userid": "42", "token": "t", "email": "", "phone": "9876543210",
    "name": "Asha", "username": "asha", "state": null, "app_category": "1,2", "is_tester": false,
    "report_url": "https://r", "info_1": "x", "extra": 5})");
}

TEST(SignInData, ReadsTheSignInMapAndWritesItsKeysInOrder) {
  auto data = SignInData::fromJson(signInMap());
  EXPECT_EQ(data.userid, "42");
  EXPECT_EQ(data.photo, "") << "an absent photo is the empty text";
  EXPECT_EQ(data.state, std::nullopt);
  EXPECT_EQ(data.cd, "c1");
  // The unknown "extra" is dropped, and the absent photo now has a key of its own.
  EXPECT_EQ(keysOf(data.toJson()),
            (std::vector<std::string>{"userid", "token", "email", "phone", "photo", "name", "username", "state",
                                      "app_category", "is_tester", "report_url", "info_1", "cd"}));
  EXPECT_EQ(SignInData::fromJson(data.toJson()), data);

  // A null photo and a missing one differ: null stays nullopt, while a missing key gives the empty
  // text.
  auto withNullPhoto = signInMap();
  withNullPhoto["photo"] = nullptr;
  EXPECT_EQ(SignInData::fromJson(withNullPhoto).photo, std::nullopt);
}

TEST(SignInData, RefusesMissingOrMistypedRequiredKeys) {
  // Each function spoils one thing: a numeric userid, a missing is_tester, is_tester as text, a
  // numeric state, a missing app_category. State may be null, as the sample shows, but not a
  // number.
  const std::vector<std::function<void(Json&)>> breakers = {
      [](Json& m) { m["userid"] = 123; },
      [](Json& m) { m.erase("is_tester"); },
      [](Json& m) { m["is_tester"] = "false"; },
      [](Json& m) { m["state"] = 5; },
      [](Json& m) { m.erase("app_category"); },
  };
  for (std::size_t i = 0; i < breakers.size(); ++i) {
    // A fresh map each time keeps one case's damage out of the next.
    auto map = signInMap();
    breakers[i](map);
    EXPECT_THROW(SignInData::fromJson(map), JsonReadError) << "case " << i;
  }
}

TEST(OtpSignInUserModel, KeepsLooseFieldsAsTheyCameAndBecomesASignInOnlyWhenTheyAreTexts) {
  auto user = OtpSignInUserModel::fromJson(Json::parse(R"({"userid": 7, "token": "t", "email": "e",
      "phone": "p", "name": "n", "username": "u", "is_blank": true, "state": null, "app_category": "3",
      "is_tester": false, "cd": "c"})"));
  // The number 7 is held as it came; JsonValue does not turn it into text.
  EXPECT_EQ(user.userid.json(), 7);
  // report_url and info_1 were not sent but are written all the same. There is no photo key in
  // this record, which is why the sign-in made from it gets an empty photo.
  EXPECT_EQ(keysOf(user.toJson()),
            (std::vector<std::string>{"userid", "token", "email", "phone", "name", "username", "is_blank", "state",
                                      "app_category", "is_tester", "report_url", "info_1", "cd"}));
  EXPECT_EQ(OtpSignInUserModel::fromJson(user.toJson()), user);
  EXPECT_THROW(user.toSignInData(), JsonReadError) << "a numeric user id is refused at sign-in";

  // With only the user id changed to text the conversion succeeds, so the number alone caused the
  // refusal above.
  user.userid = JsonValue(Json("7"));
  auto signIn = user.toSignInData();
  EXPECT_EQ(signIn.userid, "7");
  EXPECT_EQ(signIn.photo, "");
  // cd is not one of the loose fields: a number there already fails while reading.
  EXPECT_THROW(OtpSignInUserModel::fromJson(Json::parse(R"({"cd": 1})")), JsonReadError);
}

TEST(TessivarData, ReadsCourseTypeCodesAndRequiresFirebaseDetails) {
  // The codes are raw JSON, pasted into the map below, so the inner quotes count: "0" in quotes is
  // a text and the bare 1 a number. A number, an unknown text and null all read as no type instead
  // of failing.
  const struct {
    const char* code;
    std::optional<AvailableCoursesType> type;
  } cases[] = {{R"("0")", AvailableCoursesType::categorisedCourses},
               {R"("1")", AvailableCoursesType::folderLevelCourses},
               {R"("2")", AvailableCoursesType::bothCategorisedAndFolderLevelCourses},
               {"1", std::nullopt},
               {R"("9")", std::nullopt},
               {"null", std::nullopt}};
  for (const auto& c : cases) {
    auto map = Json::parse(std::string(R"({"name": "Inst", "availableCoursesType": )") + c.code +
                           R"(, "firebase_details": {"databaseURL": "https://db"}})");
    auto data = TessivarData::fromJson(map);
    EXPECT_EQ(data.availableCoursesType, c.type) << c.code;
    // A recognised type is written back as its code and an unrecognised one as null, so the
    // unknown "9" is lost on writing.
    EXPECT_EQ(data.toJson()["availableCoursesType"], c.type ? Json(idOfAvailableCoursesType(*c.type)) : Json()) << c.code;
  }
  auto data = TessivarData::fromJson(Json::parse(
      R"({"name": "Inst", "availableCoursesType": "1", "firebase_details": {"databaseURL": "https://db"}})"));
  EXPECT_EQ(keysOf(data.toJson()),
            (std::vector<std::string>{"name", "picture", "api_url", "availableCoursesType", "firebase_details"}));
  EXPECT_EQ(data.toString(),
            "TessivarData(name: Inst, picture: null, apiUrl: null, availableCoursesType: "
            "AvailableCoursesType.folderLevelCourses, firebaseDetails: FirebaseDetails(databaseURL: https://db))");
  // toJson() of the details gives JSON text, unlike the map that toJson() of the enclosing record
  // returns.
  EXPECT_EQ(data.firebaseDetails->toJson(), R"({"databaseURL":"https://db"})");
  EXPECT_EQ(TessivarData::fromJson(data.toJson()), data);

  // The three refusals are details that are missing, details that are a text instead of an object,
  // and a databaseURL that is a number.
  EXPECT_THROW(TessivarData::fromJson(Json::parse(R"({"name": "x"})")), JsonReadError);
  EXPECT_THROW(TessivarData::fromJson(Json::parse(R"({"firebase_details": "x"})")), JsonReadError);
  EXPECT_THROW(TessivarData::fromJson(Json::parse(R"({"firebase_details": {"databaseURL": 1}})")), JsonReadError);
}

TEST(UserProfile, DropsThePasswordAndWritesItsKeysInOrder) {
  auto map = Json::parse(R"({"id": "1", "name": "n", "email": "e", "phone": "p", "password": "secret",
      "username": "u", "photo": "", "state": null, "district": "d", "info_1": "", "info_2": "", "info_3": "",
      "info_4": "", "info_5": "", "refer_credits": "0", "datetime": "2024-01-01 10:00:00",
      "aadhar_image": null, "aadhar_status": "0", "is_blank": false, "refer_code": "R1"})");
  auto profile = UserProfile::fromJson(map);
  auto written = profile.toJson();
  EXPECT_FALSE(written.contains("password"));
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"id", "name", "email", "phone", "username", "photo", "state", "district",
                                      "info_1", "info_2", "info_3", "info_4", "info_5", "refer_credits", "datetime",
                                      "aadhar_image", "aadhar_status", "is_blank", "refer_code"}));
  // The written map has no password, yet it reads back equal, so a password is neither required
  // nor part of the comparison.
  EXPECT_EQ(UserProfile::fromJson(written), profile);
  // District stands for the required keys here: it has to be present, whereas state may be null.
  map.erase("district");
  EXPECT_THROW(UserProfile::fromJson(map), JsonReadError);
}

}  // namespace
