/*
 * Checks the app configuration in its two JSON forms. fromReply takes the back-end's data map,
 * where flags are texts or numbers, while fromJson and fromRawJson take the stored form that
 * toJson writes, where flags are booleans. Most cases start from wireDocument, a minimal valid
 * reply, and change one thing, so a failure points at that change. Both forms need every section
 * to be present as a map. Key order in the stored form is part of what is checked, so the key
 * lists below double as expected results.
 */
#include "app/models/config/configuration_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/json.h"

namespace app {
namespace {

using models::Json;
using models::JsonReadError;

// The order matters: the round-trip test expects the stored document to hold the flags first and
// then these sections, exactly in this sequence.
const std::vector<std::string> sectionKeys = {"course", "basic", "current_affairs", "test_pass", "folder_course",
                                              "filter_key", "test", "sections", "paid_course", "social",
                                              "study_material"};
const std::vector<std::string> flagKeys = {"discount_enabled", "user_blocked", "redirect_livedoubts_to_doubtnut",
                                           "enable_refer_earn", "enable_check_video_limits"};

// Returns the keys in the map's own iteration order, so comparing the result checks order as well
// as presence.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  return keys;
}

// The `data` map of a configuration reply: every section present, a few values set.
Json wireDocument() {
  Json data = Json::object();
  for (const auto& flag : flagKeys) data[flag] = "0";
  for (const auto& key : sectionKeys) data[key] = Json::object();
  // This is the one course text that may not be null or absent; without it every reading of this
  // document would throw.
  data["course"]["VIDEO_MARK_AS_COMPLETE"] = "1";
  data["course"]["VOD_TITLE"] = "Recorded";
  // An explicit null stands beside keys that are simply not sent, so both ways of having no value
  // are covered.
  data["course"]["LIVE_TAB_NAME"] = nullptr;
  data["basic"]["PLAYER_REFERAL_CODE"] = "https://player.example";
  data["basic"]["PAYMENT_GATEWAY"] = "cashfree";
  data["test"]["TEST_PDF_POSITION"] = "x";
  data["paid_course"]["PC_TEST_TITLE"] = "Mock Tests";
  data["folder_course"]["FC_WEB_POSITION"] = "4";
  data["filter_key"]["FOLDER_COURSES_FILTER_THREE_KEY"] = "exam-3";
  data["study_material"]["GRID_LAYOUT_IN_EXTERNAL_BOOKS"] = "1";
  data["social"]["WHATSAPP_IN_HF"] = "1";
  data["current_affairs"]["BYTES_IN_CURRENT_AFFAIRS_TITLE"] = "Bytes";
  data["test_pass"]["TEST_PASS_ENABLED"] = "1";
  data["sections"]["TOOLBAR_SEARCH"] = "1";
  return data;
}

TEST(ConfigurationModelTest, WireFlagIsOnOnlyWhenItsTextIsOne) {
  struct Case {
    Json value;
    bool on;
  };
  // The integer 1 counts as on just like the text "1", but 1.0 and true do not, although both
  // might be taken for one elsewhere. No trimming is done either, so " 1" is off.
  const std::vector<Case> cases = {{"1", true}, {1, true},       {"0", false},  {0, false},
                                   {true, false}, {"true", false}, {1.0, false}, {" 1", false},
                                   {2, false},  {nullptr, false}};
  for (const auto& c : cases) {
    Json data = wireDocument();
    data["enable_refer_earn"] = c.value;
    EXPECT_EQ(ConfigurationModel::fromReply(data).enableReferEarn, c.on) << c.value.dump();
  }
  Json data = wireDocument();
  // An absent flag reads as off instead of rejecting the reply, unlike an absent section.
  data.erase("enable_refer_earn");
  EXPECT_FALSE(ConfigurationModel::fromReply(data).enableReferEarn);
}

TEST(ConfigurationModelTest, EachFlagLandsInItsOwnField) {
  for (std::size_t on = 0; on < flagKeys.size(); ++on) {
    Json data = wireDocument();
    data[flagKeys[on]] = "1";
    const Json stored = ConfigurationModel::fromReply(data).toJson();
    // With on = 1 the five flags must read false, true, false, false, false. If two fields were
    // swapped in reading alone or in writing alone, the true would turn up under the wrong key.
    for (std::size_t i = 0; i < flagKeys.size(); ++i) EXPECT_EQ(stored[flagKeys[i]], i == on) << flagKeys[i];
  }
}

TEST(ConfigurationModelTest, StoredFormRoundTripsInItsFixedOrder) {
  Json data = wireDocument();
  // The flag is sent as a number here, and must still be stored as the boolean true.
  data["user_blocked"] = 1;
  const auto model = ConfigurationModel::fromReply(data);
  const Json stored = model.toJson();

  std::vector<std::string> expectedOrder = flagKeys;
  expectedOrder.insert(expectedOrder.end(), sectionKeys.begin(), sectionKeys.end());
  // This order is not alphabetical, so it holds only while the JSON type keeps insertion order.
  EXPECT_EQ(keysOf(stored), expectedOrder);
  EXPECT_EQ(stored["user_blocked"], true);
  EXPECT_EQ(stored["discount_enabled"], false);

  const auto reread = ConfigurationModel::fromRawJson(models::encodeJson(stored));
  EXPECT_EQ(reread, model);
  // Comparing the dumped texts also catches a change in key order, beyond the equality of the
  // models.
  EXPECT_EQ(reread.toJson().dump(), stored.dump());
  EXPECT_EQ(reread.courseRemoteConfig.VOD_TITLE, "Recorded");
  EXPECT_EQ(reread.filterKeyRemoteConfig.FOLDER_COURSES_FILTER_THREE_KEY, "exam-3");
}

TEST(ConfigurationModelTest, EverySectionWritesEveryKeyNullWhereAbsent) {
  const Json stored = ConfigurationModel::fromReply(wireDocument()).toJson();
  // These are the full key counts, however few keys were sent: course arrives with 3 keys and is
  // written with 37. Adding or removing a field in a section means changing its number here.
  const std::vector<std::pair<std::string, std::size_t>> sizes = {
      {"course", 37}, {"basic", 25},  {"current_affairs", 18}, {"test_pass", 5}, {"folder_course", 45},
      {"filter_key", 23}, {"test", 37}, {"sections", 3}, {"paid_course", 45}, {"social", 18}, {"study_material", 19}};
  for (const auto& [key, size] : sizes) EXPECT_EQ(stored[key].size(), size) << key;
  EXPECT_TRUE(stored["course"]["LIVE_TAB_NAME"].is_null());
  EXPECT_TRUE(stored["social"]["EMAIL_IN_HF"].is_null());
  EXPECT_EQ(stored["social"]["WHATSAPP_IN_HF"], "1");
}

TEST(ConfigurationModelTest, SectionsWithInterleavedKeysKeepTheirOrder) {
  const Json stored = ConfigurationModel::fromReply(wireDocument()).toJson();

  const auto basic = keysOf(stored["basic"]);
  // Indices 22 to 24 are the last three of the 25 basic keys. PAYMENT_GATEWAY, which is held as an
  // enum and not as text, must still be written between its two text neighbours.
  EXPECT_EQ(basic[22], "WATER_MARK_FOR_VIDEOS");
  EXPECT_EQ(basic[23], "PAYMENT_GATEWAY");
  EXPECT_EQ(basic[24], "WEBVIEW_IN_COURSE_DESCRIPTION");

  // Six switch and position pairs come first and the six titles follow, which gives the 18 keys.
  // Grouping each title with its pair would break this order.
  EXPECT_EQ(keysOf(stored["current_affairs"]),
            (std::vector<std::string>{
                "VIDEOS_IN_CURRENT_AFFAIRS", "VIDEOS_CURRENT_AFFAIRS_POSITION", "DAILY_IN_CURRENT_AFFAIRS",
                "DAILY_CURRENT_AFFAIRS_POSITION", "MONTHLY_IN_CURRENT_AFFAIRS", "MONTHLY_CURRENT_AFFAIRS_POSITION",
                "QUIZ_IN_CURRENT_AFFAIRS", "QUIZ_CURRENT_AFFAIRS_POSITION", "PDF_IN_CURRENT_AFFAIRS",
                "PDF_CURRENT_AFFAIRS_POSITION", "BYTES_IN_CURRENT_AFFAIRS", "BYTES_CURRENT_AFFAIRS_POSITION",
                "VIDEOS_IN_CURRENT_AFFAIRS_TITLE", "DAILY_IN_CURRENT_AFFAIRS_TITLE", "MONTHLY_IN_CURRENT_AFFAIRS_TITLE",
                "QUIZ_IN_CURRENT_AFFAIRS_TITLE", "PDF_IN_CURRENT_AFFAIRS_TITLE", "BYTES_IN_CURRENT_AFFAIRS_TITLE"}));

  // The first five entries have the name ahead of its switch, the reverse of current_affairs, and
  // the positions come later in an order of their own.
  EXPECT_EQ(keysOf(stored["study_material"]),
            (std::vector<std::string>{
                "EBOOKS_IN_STUDY_MATERIAL_NAME", "EBOOKS_IN_STUDY_MATERIAL", "NOTES_IN_STUDY_MATERIAL_NAME",
                "NOTES_IN_STUDY_MATERIAL", "STORE_IN_STUDY_MATERIAL_NAME", "STORE_IN_STUDY_MATERIAL",
                "STUDY_MATERIAL_SYLLABUS_NAME", "STUDY_MATERIAL_SYLLABUS", "WEB_STORE_IN_STUDY_MATERIAL_NAME",
                "WEB_STORE_IN_STUDY_MATERIAL", "EXTRA_FIELDS_IN_BOOK_ORDER", "GRID_LAYOUT_IN_STORE",
                "PDF_IN_STUDY_MATERIAL", "WEB_STORE_IN_STUDY_MATERIAL_POSITION", "STORE_IN_STUDY_MATERIAL_POSITION",
                "NOTES_IN_STUDY_MATERIAL_POSITION", "EBOOKS_IN_STUDY_MATERIAL_POSITION",
                "STUDY_MATERIAL_SYLLABUS_POSITION", "GRID_LAYOUT_IN_EXTERNAL_BOOKS"}));

  const auto paid = keysOf(stored["paid_course"]);
  EXPECT_EQ(std::vector<std::string>(paid.begin(), paid.begin() + 3),
            (std::vector<std::string>{"PC_LIVE_UPCOMING", "PC_LIVE_UPCOMING_TITLE", "PC_LIVE_UPCOMING_POSITION"}));
  // Index 24 checks a key well inside the 45, so a shift in the middle is noticed even when both
  // ends are still right.
  EXPECT_EQ(paid[24], "PC_FEED");
  EXPECT_EQ(paid.back(), "PC_DOUBT_BUDDY_POSITION");
  const auto folder = keysOf(stored["folder_course"]);
  EXPECT_EQ(folder[24], "FC_WEB");
  EXPECT_EQ(folder.back(), "FC_GROUPS_POSITION");
}

TEST(ConfigurationModelTest, KeysOfOtherTabsAreDropped) {
  Json data = wireDocument();
  data["folder_course"]["FC_DOUBT_BUDDY"] = "1";
  // folder_course does have an FC_WEB key, but paid_course has no counterpart, so this one is
  // dropped like any unknown key.
  data["paid_course"]["PC_WEB"] = "1";
  data["basic"]["SOMETHING_NEW"] = 5;  // unknown keys are not looked at, whatever their kind
  const Json stored = ConfigurationModel::fromReply(data).toJson();
  EXPECT_FALSE(stored["folder_course"].contains("FC_DOUBT_BUDDY"));
  EXPECT_FALSE(stored["paid_course"].contains("PC_WEB"));
  EXPECT_FALSE(stored["basic"].contains("SOMETHING_NEW"));
}

TEST(ConfigurationModelTest, AMissingOrMisshapenSectionRejectsTheDocument) {
  for (const auto& key : sectionKeys) {
    Json wire = wireDocument();
    wire.erase(key);
    EXPECT_THROW(ConfigurationModel::fromReply(wire), JsonReadError) << key;

    // The stored form is tried with an array in place of the map, so between them the two halves
    // cover an absent section on one path and a misshapen one on the other.
    Json stored = ConfigurationModel::fromReply(wireDocument()).toJson();
    stored[key] = Json::array();
    EXPECT_THROW(ConfigurationModel::fromJson(stored), JsonReadError) << key;
  }
}

TEST(ConfigurationModelTest, AValueThatIsNeitherTextNorNullRejectsTheDocument) {
  // Null is missing from this list on purpose of the rule: it means no value and is accepted, as
  // LIVE_TAB_NAME shows.
  for (const Json& value : {Json(1), Json(true), Json::array(), Json::object(), Json(2.5)}) {
    Json data = wireDocument();
    data["test"]["TEST_PDF_POSITION"] = value;
    EXPECT_THROW(ConfigurationModel::fromReply(data), JsonReadError) << value.dump();
  }
  Json data = wireDocument();
  // An unknown gateway name falls back to razorpay, but that leniency covers texts only; a number
  // still rejects the whole reply.
  data["basic"]["PAYMENT_GATEWAY"] = 1;
  EXPECT_THROW(ConfigurationModel::fromReply(data), JsonReadError);
}

TEST(ConfigurationModelTest, VideoMarkAsCompleteIsRequiredText) {
  // Null is refused here, whereas for the other course texts it reads as no value.
  for (const Json& value : {Json(nullptr), Json(1)}) {
    Json data = wireDocument();
    data["course"]["VIDEO_MARK_AS_COMPLETE"] = value;
    EXPECT_THROW(ConfigurationModel::fromReply(data), JsonReadError) << value.dump();
  }
  Json data = wireDocument();
  data["course"].erase("VIDEO_MARK_AS_COMPLETE");
  EXPECT_THROW(ConfigurationModel::fromReply(data), JsonReadError);
  // The same requirement holds when the stored form is read back, not just for a reply.
  Json stored = ConfigurationModel::fromReply(wireDocument()).toJson();
  stored["course"].erase("VIDEO_MARK_AS_COMPLETE");
  EXPECT_THROW(ConfigurationModel::fromJson(stored), JsonReadError);
}

TEST(ConfigurationModelTest, StoredFlagsMustBeBooleans) {
  const Json good = ConfigurationModel::fromReply(wireDocument()).toJson();
  Json asText = good;
  // The text "1" switches a flag on in a reply, but the stored form takes only real booleans.
  asText["user_blocked"] = "1";
  EXPECT_THROW(ConfigurationModel::fromJson(asText), JsonReadError);
  Json missing = good;
  // A missing flag means off in a reply, yet here it is an error, since toJson writes all five.
  missing.erase("enable_check_video_limits");
  EXPECT_THROW(ConfigurationModel::fromJson(missing), JsonReadError);
}

TEST(ConfigurationModelTest, StoredTextMustBeAJsonMap) {
  // The first two texts are not valid JSON, while the last two parse but are not maps. Both kinds
  // must surface as JsonReadError, so a caller has a single exception type to handle.
  for (const std::string text : {"", "{", "[]", "\"config\""})
    EXPECT_THROW(ConfigurationModel::fromRawJson(text), JsonReadError) << text;
}

TEST(ConfigurationModelTest, GatewayIsReadByNameWhateverTheCase) {
  struct Case {
    Json value;
    PaymentGateway gateway;
    const char* written;
  };
  // The text as sent is not kept: "CashFree" is written back in lower case, and "stripe" is stored
  // as razorpay, so an unknown name is lost after one round trip.
  for (const auto& c : {Case{"CashFree", PaymentGateway::cashfree, "cashfree"},
                        Case{"razorpay", PaymentGateway::razorpay, "razorpay"},
                        Case{"stripe", PaymentGateway::razorpay, "razorpay"},
                        Case{nullptr, PaymentGateway::razorpay, "razorpay"}}) {
    Json data = wireDocument();
    data["basic"]["PAYMENT_GATEWAY"] = c.value;
    const auto model = ConfigurationModel::fromReply(data);
    EXPECT_EQ(model.basicRemoteConfig.PAYMENT_GATEWAY, c.gateway) << c.value.dump();
    EXPECT_EQ(model.toJson()["basic"]["PAYMENT_GATEWAY"], c.written);
  }
  // An absent key gives the same default as the null in the last row above.
  Json data = wireDocument();
  data["basic"].erase("PAYMENT_GATEWAY");
  EXPECT_EQ(ConfigurationModel::fromReply(data).basicRemoteConfig.PAYMENT_GATEWAY, PaymentGateway::razorpay);
}

}  // namespace
}  // namespace app
