/*
 * Reads and writes the app's settings, test pass state, last used screen and the Telegram flag of
 * each course in the shared store. Most getters pass on an absent value as no value, but the flags
 * read through readFlag turn it into false. Setters that return a future ask for a saved write and
 * hand on the store's success flag; the URL and document setters return at once and report
 * nothing.
 */
#include "app/models/payments/test_pass_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

// Course "12" gives "TELEGRAM_CONNECT-12". The setter and the getter both build their key here; a
// changed format would leave flags already stored unread.
std::string telegramKey(const std::string& courseId) { return std::string(keys::kTelegramConnect) + "-" + courseId; }

// Takes the key by value because the coroutine may outlive the caller's string.
Future<bool> readFlag(std::string key) {
  auto flag = co_await store::prefs().getBool(std::move(key));
  co_return flag.value_or(false);
}

}  // namespace

Future<std::optional<std::string>> LocalRepo::isTestpassMandatory() {
  return store::prefs().getText(keys::kTestpassMandatory);
}

Future<std::optional<std::string>> LocalRepo::isPDFInDownload() { return store::prefs().getText(keys::kPdfInDownload); }

void LocalRepo::setAppSettingsJsonUrl(std::string url) {
  store::atOnce(store::prefs().set(keys::kAppSettingsJson, std::move(url)));
}

Future<std::optional<std::string>> LocalRepo::getAppSettingsJsonUrl() {
  return store::prefs().getText(keys::kAppSettingsJson);
}

void LocalRepo::setAppSettingsJsonData(std::string document) {
  store::atOnce(store::prefs().set(keys::kAppSettingsJsonData, std::move(document)));
}

void LocalRepo::setSocialNetworksJsonUrl(std::string url) {
  store::atOnce(store::prefs().set(keys::kSocialLinksJson, std::move(url)));
}

Future<std::optional<std::string>> LocalRepo::getSocialNetworksJsonUrl() {
  return store::prefs().getText(keys::kSocialLinksJson);
}

Future<bool> LocalRepo::useWebviewForPdf() { return readFlag(keys::kWebviewInPdf); }

// The value is fixed, so the key's presence is what carries the information; clearLastUsedScreen
// removes the key instead of storing an empty text.
Future<bool> LocalRepo::setLastUsedScreen() {
  return store::prefs().set(keys::kCurrentScreen, std::string("pdf"), WriteCompletion::saved);
}

Future<bool> LocalRepo::clearLastUsedScreen() {
  return store::prefs().remove(keys::kCurrentScreen, WriteCompletion::saved);
}

Future<bool> LocalRepo::setCanPurchaseTestpass(bool canPurchase) {
  return store::prefs().set(keys::kTestpassPurchaseStatus, canPurchase, WriteCompletion::saved);
}

Future<std::optional<bool>> LocalRepo::getCanPurchaseTestpass() {
  return store::prefs().getBool(keys::kTestpassPurchaseStatus);
}

Future<bool> LocalRepo::setTestpassData(models::TestPassData pass) {
  return store::writeJson(keys::kTestpass, pass.toJson(), WriteCompletion::saved);
}

Future<std::optional<models::TestPassData>> LocalRepo::getTestpassData() {
  return store::readRecord<models::TestPassData>(keys::kTestpass);
}

Future<bool> LocalRepo::setTelegramConnectStatusByCourseId(std::string courseId) {
  return store::prefs().set(telegramKey(courseId), true, WriteCompletion::saved);
}

Future<bool> LocalRepo::getTelegramConnectStatusByCourseId(std::string courseId) {
  return readFlag(telegramKey(courseId));
}

}  // namespace app::storage
