/*
 * Checks how a tile is read from JSON, written back and described, along with the colour and kind
 * conversions it rests on. Colours fall back when unreadable, while other fields of the wrong kind
 * mostly throw JsonReadError. fromJson is the plain reading; fromRemote also marks the tile as
 * remote and fills missing filter ids from the configuration held by FlavorConfig. The tables of
 * cases are the quickest guide to which input is tolerated and which is refused.
 */
#include "app/models/tiles/tile_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/models/tiles/tile_color.h"
#include "app/models/tiles/tile_type_text.h"

namespace app {
namespace {

using models::Json;
using models::JsonReadError;

TEST(TileColorTest, ReadsNumbersAndHexTextsAndNeverFails) {
  struct Case {
    Json value;
    Argb color;
  };
  // Numbers keep their low 32 bits: 255 gets no alpha added, -1 becomes 0xFFFFFFFF and 0x1FF000000
  // becomes 0xFF000000. In texts leading # signs are ignored; six hex digits get an alpha of FF,
  // eight are taken as they are, and other lengths or characters give the fallback.
  const std::vector<Case> cases = {
      {255, 0x000000FF},         {"#00FF00", 0xFF00FF00}, {"12345678", 0x12345678}, {"#abc", tileFallbackColor},
      {"", tileFallbackColor},   {"ff00ff", 0xFFFF00FF},  {"#1234567", tileFallbackColor}, {"GG00FF", tileFallbackColor},
      {"##00FF00", 0xFF00FF00},  {4294967295u, 0xFFFFFFFF}, {-1, 0xFFFFFFFF}, {0x1FF000000ll, 0xFF000000},
      {1.5, tileFallbackColor},  {true, tileFallbackColor}, {Json::array(), tileFallbackColor}};
  for (const auto& c : cases) EXPECT_EQ(tileColorFromJson(c.value), c.color) << c.value.dump();
}

TEST(TileModelTest, TypeIsTheFirstKindWithThatDocumentName) {
  struct Case {
    Json type;  // discarded: key absent
    TileType expected;
  };
  // Matching uses the document name with exact case, so neither "folderFilter3" nor "test_pass" is
  // found and both give mainPrimary. An empty text is not a miss: it matches stockTracker.
  const std::vector<Case> cases = {{"FOLDER_COURSES_FILTER_THREE", TileType::folderFilter3},
                                   {"", TileType::stockTracker},
                                   {"SHORTS", TileType::shorts},
                                   {"TEST_PASS", TileType::testPass},
                                   {"folderFilter3", TileType::mainPrimary},
                                   {"test_pass", TileType::mainPrimary},
                                   {nullptr, TileType::mainPrimary},
                                   {Json(Json::value_t::discarded), TileType::mainPrimary}};
  for (const auto& c : cases) {
    Json map = Json::object();
    // A discarded value stands for a missing key, which keeps that case apart from an explicit
    // null.
    if (!c.type.is_discarded()) map["type"] = c.type;
    EXPECT_EQ(TileModel::fromJson(map).type, c.expected) << c.type.dump();
  }
}

TEST(TileModelTest, GradientComesFromThePairOrTheList) {
  struct Case {
    const char* name;
    Json map;
    // No gradient at all and an empty list are different results, and the cases below tell them
    // apart.
    std::optional<std::vector<Argb>> gradients;
    bool isGradient;
  };
  // The pair is used once both of its keys are present, even if one is empty, and the list is then
  // ignored: "#FF0000" with "" gives no gradient despite {1, 2}. With only one of the keys the
  // list is used, and its numbers are kept as given, so 16 stays 16. Without an explicit flag,
  // isGradient is true only when there are colours.
  const std::vector<Case> cases = {
      {"pair", {{"gradient_start_color", "#FF0000"}, {"gradient_end_color", "0000FF"}},
       std::vector<Argb>{0xFFFF0000, 0xFF0000FF}, true},
      {"pair with an empty end wins over the list",
       {{"gradient_start_color", "#FF0000"}, {"gradient_end_color", ""}, {"gradients", {1, 2}}}, std::nullopt, false},
      {"half a pair falls to the list", {{"gradient_start_color", "#FF0000"}, {"gradients", {16, 4294967295u}}},
       std::vector<Argb>{16, 0xFFFFFFFF}, true},
      {"empty list", {{"gradients", Json::array()}}, std::vector<Argb>{}, false},
      {"explicit flag wins", {{"gradients", Json::array()}, {"is_gradient", true}}, std::vector<Argb>{}, true},
      {"nothing", Json::object(), std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto tile = TileModel::fromJson(c.map);
    EXPECT_EQ(tile.gradients, c.gradients) << c.name;
    EXPECT_EQ(tile.isGradient, c.isGradient) << c.name;
  }
}

TEST(TileModelTest, ReadsNumbersFromNumbersAndTexts) {
  struct Case {
    Json value;
    std::optional<double> fontSize;
  };
  // Numeric text may have spaces around it, a sign or an exponent: " -1.5e1 " gives -15. An empty
  // text, a boolean and null leave the size unset rather than failing.
  for (const auto& c : {Case{14, 14.0}, Case{"14", 14.0}, Case{"2.5", 2.5}, Case{" -1.5e1 ", -15.0}, Case{"+3", 3.0},
                        Case{".5", 0.5}, Case{"", std::nullopt}, Case{true, std::nullopt}, Case{nullptr, std::nullopt}})
    EXPECT_EQ(TileModel::fromJson({{"font_size", c.value}}).fontSize, c.fontSize) << c.value.dump();
}

TEST(TileModelTest, AValueOfTheWrongKindFailsTheRead) {
  // The same input can be fine for one key and wrong for another: "1" is refused for position,
  // though font_size takes numeric text. Gradient entries must be numbers, so a hex text fails
  // there. Three spaces fail while an empty text means unset, and 1e400 fails because it does not
  // fit a double.
  const std::vector<Json> bad = {
      {{"type", 3}},
      {{"title", 5}},
      {{"is_gradient", "true"}},
      {{"position", 1.5}},
      {{"position", "1"}},
      {{"icon_path", 1}},
      {{"image", false}},
      {{"link", 3}},
      {{"exam_id", 1}},
      {{"folder_id", Json::array()}},
      {{"gradients", "1,2"}},
      {{"gradients", {"#FF0000"}}},
      {{"gradient_start_color", 1}, {"gradient_end_color", "#000000"}},
      {{"font_size", "large"}},
      {{"background_radius", "12px"}},
      // Decimal numbers only.
      {{"font_size", "0x10"}},
      {{"font_size", "inf"}},
      {{"font_size", "-Infinity"}},
      {{"font_size", "nan"}},
      {{"font_size", "1e400"}},
      {{"font_size", "+-2"}},
      {{"font_size", "   "}},
  };
  for (const auto& map : bad) {
    // Guards the table itself: a brace list can turn into a JSON array, and an array makes
    // fromJson throw too, so the case would pass for the wrong reason.
    ASSERT_TRUE(map.is_object()) << map.dump();
    EXPECT_THROW(TileModel::fromJson(map), JsonReadError) << map.dump();
  }
  EXPECT_THROW(TileModel::fromJson(Json::array()), JsonReadError);
  // Colours never fail.
  EXPECT_NO_THROW(TileModel::fromJson({{"background_color", Json::object()}, {"text_color", false}}));
}

TEST(TileModelTest, ReadsTheDocumentKeys) {
  const Json map = {{"title", "Prelims"},           {"type", "PAID_COURSES"},     {"background_color", "#FFFFFF"},
                    {"position", 3},                {"image", "https://img/1.png"}, {"background_radius", 8},
                    {"gradient_angle", "45"},       {"image_color", 255},         {"stroke_color", "80FF0000"},
                    {"stroke_radius", 1.5},         {"text_color", "#000000"},    {"link", "https://example.org"},
                    {"exam_id", "7"},               {"folder_id", "9"}};
  const auto tile = TileModel::fromJson(map);
  EXPECT_EQ(tile.title, "Prelims");
  EXPECT_EQ(tile.type, TileType::paidCourses);
  EXPECT_EQ(tile.backgroundColor, 0xFFFFFFFF);
  EXPECT_EQ(tile.position, 3);
  // iconPath is filled from image because icon_path is absent. When both are sent, icon_path wins,
  // as the check further down shows.
  EXPECT_EQ(tile.iconPath, "https://img/1.png");
  EXPECT_EQ(tile.gradientAngle, 45.0);
  // Eight digits carry their own alpha, so 80 is kept here instead of FF.
  EXPECT_EQ(tile.strokeColor, 0x80FF0000);
  EXPECT_EQ(tile.link, "https://example.org");
  // Plain reading does not mark where a tile came from; only fromRemote sets this.
  EXPECT_EQ(tile.remote, std::nullopt);
  EXPECT_EQ(TileModel::fromJson({{"icon_path", "a.png"}, {"image", "b.png"}}).iconPath, "a.png");
  EXPECT_EQ(TileModel::fromJson(Json::object()).title, "");
}

TEST(TileModelTest, WritesEveryKeyInOrderAndReadsBack) {
  TileModel tile;
  tile.title = "Notes";
  tile.type = TileType::notes;
  tile.backgroundColor = argb::white;
  // The second colour has an alpha of zero, so the round trip would show it if writing or reading
  // forced the alpha.
  tile.gradients = std::vector<Argb>{0xFF112233, 0x00000001};
  tile.isGradient = true;
  tile.fontSize = 14;
  tile.examId = "3";
  tile.remote = true;

  const Json json = tile.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // Unset fields are written too, as null. The image is written as icon_path only, and the colours
  // as the gradients list without the start and end pair.
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "type", "is_gradient", "background_color", "position",
                                            "gradients", "icon_path", "background_radius", "gradient_angle",
                                            "image_color", "stroke_color", "stroke_radius", "font_size",
                                            "text_color", "link", "exam_id", "folder_id", "remote"}));
  // The colour must go out as an unsigned number; as a signed 32-bit value, white would be written
  // as -1.
  EXPECT_EQ(json["background_color"].dump(), "4294967295");
  EXPECT_EQ(json["type"], "NOTES");
  EXPECT_TRUE(json["position"].is_null());
  EXPECT_EQ(json["remote"], true);
  // Read with fromRemote because it sets remote to true, as in the original tile. NOTES is not a
  // filter kind, so the unset folderId is not filled in and the two stay equal.
  EXPECT_EQ(TileModel::fromRemote(json), tile);

  TileModel builtIn = TileModel::builtIn("Audio", TileType::audio, nullptr);
  EXPECT_EQ(builtIn.toJson()["type"], "AUDIO");
  EXPECT_TRUE(builtIn.toJson()["remote"].is_null());
}

TEST(TileModelTest, DescribesItselfForDebugLines) {
  TileModel tile = TileModel::fromJson({{"title", "Pre"}, {"type", "FOLDER_COURSES_FILTER_ONE"}, {"position", 2}});
  // Unset fields print as null, and the kind prints as its document name. toString on a TileType,
  // checked below, gives the enumerator's name instead.
  EXPECT_EQ(tile.toString(),
            "TileModel(title: Pre, type: FOLDER_COURSES_FILTER_ONE, remote: null, position: 2, isGradient: false, "
            "backgroundColor: null, iconPath: null, link: null, examId: null, folderId: null)");
  EXPECT_EQ(toString(TileType::folderFilter3), "TileType.folderFilter3");
  EXPECT_EQ(toString(TileType::newBlog), "TileType.newBlog");
}

class RemoteTileTest : public ::testing::Test {
 protected:
  void TearDown() override { FlavorConfig::resetForTesting(); }

  // Called by the test and not from SetUp, because the last test needs to start without a
  // configuration. FlavorConfig has to be created before its instance is given the remote
  // configuration.
  static void loadConfiguration() {
    ConfigurationModel config;
    config.filterKeyRemoteConfig.FOLDER_COURSES_FILTER_THREE_KEY = "exam-3";
    config.filterKeyRemoteConfig.FOLDER_COURSES_FILTER_FOLDER_THREE_KEY = "folder-3";
    config.filterKeyRemoteConfig.PAID_COURSES_FILTER_ONE_KEY = "paid-1";
    FlavorConfig::create({});
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(config);
  }
};

TEST_F(RemoteTileTest, FilterTilesTakeMissingIdsFromTheConfiguration) {
  loadConfiguration();
  const auto folder = TileModel::fromRemote({{"type", "FOLDER_COURSES_FILTER_THREE"}});
  EXPECT_EQ(folder.remote, true);
  EXPECT_EQ(folder.examId, "exam-3");
  EXPECT_EQ(folder.folderId, "folder-3");

  // The two ids are filled separately: the tile's own exam id is kept, and only the missing folder
  // id comes from the configuration.
  const auto own = TileModel::fromRemote({{"type", "FOLDER_COURSES_FILTER_THREE"}, {"exam_id", "mine"}});
  EXPECT_EQ(own.examId, "mine");
  EXPECT_EQ(own.folderId, "folder-3");

  // loadConfiguration sets a paid id for filter one only, and a tile of filter five still receives
  // it. Paid filters get no folder id.
  const auto paid = TileModel::fromRemote({{"type", "PAID_COURSES_FILTER_FIVE"}});
  EXPECT_EQ(paid.examId, "paid-1");
  EXPECT_EQ(paid.folderId, std::nullopt);

  // These kinds have no ids to take, so both stay unset even though a configuration is loaded.
  for (const char* type : {"FOLDER_COURSES_FILTER_NINE", "PAID_COURSES_FILTER", "NOTES"}) {
    const auto other = TileModel::fromRemote({{"type", type}});
    EXPECT_EQ(other.examId, std::nullopt) << type;
    EXPECT_EQ(other.folderId, std::nullopt) << type;
  }
  // Plain reading leaves the ids alone.
  EXPECT_EQ(TileModel::fromJson({{"type", "FOLDER_COURSES_FILTER_THREE"}}).examId, std::nullopt);
}

// Covers two stages: no FlavorConfig at all, then one without a remote configuration. Neither may
// fail the read, and the tile is still marked as remote.
TEST_F(RemoteTileTest, WithoutAConfigurationInMemoryTheIdsStayUnset) {
  EXPECT_EQ(TileModel::fromRemote({{"type", "FOLDER_COURSES_FILTER_THREE"}}).examId, std::nullopt);
  FlavorConfig::create({});
  const auto tile = TileModel::fromRemote({{"type", "FOLDER_COURSES_FILTER_THREE"}});
  EXPECT_EQ(tile.examId, std::nullopt);
  EXPECT_EQ(tile.remote, true);
}

}  // namespace
}  // namespace app
