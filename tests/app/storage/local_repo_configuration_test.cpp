/*
 * Checks how the configuration document is stored, read back and then held in FlavorConfig.
 * Storing writes the encoded document and separate switches; a successful read also places the
 * result in remoteAppConfig, and later reads return that same object. Broken documents are put
 * directly into the preferences to see the read fail.
 */
#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::ConfigurationModel;
using app::FlavorConfig;
using app::storage::LocalRepo;
using storage_test::StoreTest;

class ConfigurationStoreTest : public StoreTest {
 protected:
  // The edition record is shared by the whole process, so a copy held from an earlier test must go
  // first, or it would be returned in place of the stored one.
  ConfigurationStoreTest() {
    FlavorConfig::resetForTesting();
    FlavorConfig::create(FlavorConfig{});
  }
  ~ConfigurationStoreTest() override { FlavorConfig::resetForTesting(); }
};

TEST_F(ConfigurationStoreTest, StoresTheDocumentWithItsTwoSwitches) {
  ConfigurationModel configuration;
  configuration.courseRemoteConfig.VIDEO_MARK_AS_COMPLETE = "1";  // required by the document
  configuration.basicRemoteConfig.PDF_IN_DOWNLOADS = "1";
  repo_.setConfiguration(configuration);
  EXPECT_EQ(await(repo_.isPDFInDownload()), "1");
  EXPECT_EQ(await(repo_.isTestpassMandatory()), "null") << "a missing switch is stored as the text null";
  EXPECT_EQ(rowsOnDisk().at("CONFIGURATION"), app::models::encodeJson(configuration.toJson()));
}

TEST_F(ConfigurationStoreTest, TheStoredCopyIsReadOnceAndThenHeldForTheRun) {
  ConfigurationModel configuration;
  configuration.courseRemoteConfig.VIDEO_MARK_AS_COMPLETE = "1";  // required by the document
  configuration.enableReferEarn = true;
  repo_.setConfiguration(configuration);
  restart();
  auto read = await(repo_.getConfiguration());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, configuration);
  EXPECT_EQ(FlavorConfig::instance().remoteAppConfig, read) << "kept in the edition record";

  // This clearing removes the stored row, so the next read can only be answered from memory. The
  // comparison is between pointers: it must be the very same object.
  await(repo_.clearData(true));
  auto afterClearing = await(repo_.getConfiguration());
  EXPECT_EQ(afterClearing, read) << "a clearing does not touch the held copy";
}

TEST_F(ConfigurationStoreTest, NoCopyGivesNoneAndAnUnreadableOneFailsTheRead) {
  EXPECT_EQ(await(repo_.getConfiguration()), nullptr);
  for (const char* stored : {"{not json", "", R"({"basic": {}})"}) {
    SCOPED_TRACE(stored);
    await(LocalRepo::sharedPreferences().set("CONFIGURATION", std::string(stored)));
    EXPECT_ANY_THROW(await(repo_.getConfiguration()));
    // A failed read must leave nothing held, or the next text in the loop would never be read.
    EXPECT_EQ(FlavorConfig::instance().remoteAppConfig, nullptr);
  }
}

}  // namespace
