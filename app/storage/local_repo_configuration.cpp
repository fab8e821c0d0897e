#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using Held = std::shared_ptr<const ConfigurationModel>;

namespace {

// The copy of the configuration that the edition record holds for the run.
Held heldConfiguration() { return FlavorConfig::exists() ? FlavorConfig::instance().remoteAppConfig : nullptr; }

void holdConfiguration(Held configuration) {
  if (FlavorConfig::exists()) FlavorConfig::instance().remoteAppConfig = std::move(configuration);
}

std::string textForm(const ConfigValue& value) { return value.value_or("null"); }

Future<Held> readConfiguration() {
  if (auto held = heldConfiguration()) co_return held;
  auto text = co_await store::prefs().getText(keys::kConfiguration);
  if (!text) co_return nullptr;
  // A blank or malformed copy fails the read: it is not the same as having none.
  auto configuration = std::make_shared<const ConfigurationModel>(ConfigurationModel::fromRawJson(*text));
  holdConfiguration(configuration);
  co_return configuration;
}

Future<bool> readRemovesDownloads() {
  Held configuration;
  std::optional<std::string> failure;
  try {
    configuration = co_await readConfiguration();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The student's downloads never go because a stored copy could not be read.
  if (failure) {
    dLog("removesDownloadsOnLogout - the stored configuration does not read, downloads stay: " + *failure);
    co_return false;
  }
  co_return !configuration || configuration->basicRemoteConfig.REMOVE_DOWNLOAD_ON_LOGOUT != "0";
}

}  // namespace

void LocalRepo::setConfiguration(const ConfigurationModel& configuration) {
  auto& prefs = store::prefs();
  store::atOnce(prefs.set(keys::kTestpassMandatory, textForm(configuration.testPassRemoteConfig.TEST_PASS_MANDATORY)));
  store::atOnce(prefs.set(keys::kPdfInDownload, textForm(configuration.basicRemoteConfig.PDF_IN_DOWNLOADS)));
  store::atOnce(store::writeJson(keys::kConfiguration, configuration.toJson(), platform::WriteCompletion::saved));
}

Future<Held> LocalRepo::getConfiguration() { return readConfiguration(); }

Future<bool> LocalRepo::removesDownloadsOnLogout() { return readRemovesDownloads(); }

}  // namespace app::storage
