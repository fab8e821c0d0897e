/*
 * Builds the edition's settings from JSON and keeps one installed copy for the run. The bundle
 * file is read first, an optional user file is merged over it, and the merged object is then read
 * key by key, with errors that name the source and the key. Loading also sets the API time limits
 * and the upload limit, which live outside the returned object. Loading does not install: the
 * result must be passed to install() before current() can be used.
 */
#include "app/config/edition_settings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/api/api_time_limits.h"
#include "app/api/bucket_upload.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

Json readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Checked before parsing, so a file that cannot be opened is reported as such and not as invalid
  // JSON.
  if (!in) throw SettingsError("cannot read settings file " + file.string());
  try {
    Json json = Json::parse(in);
    // Thrown inside the try block but not caught below, since the handler takes only parse errors;
    // the message reaches the caller unchanged.
    if (!json.is_object()) throw SettingsError("settings file " + file.string() + " is not a JSON object");
    return json;
  } catch (const Json::parse_error& e) {
    throw SettingsError("settings file " + file.string() + " is not valid JSON: " + e.what());
  }
}

// Objects merge key by key, so a user file can override one Firebase option alone.
void overlay(Json& base, const Json& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    // Recursion needs an object on both sides; otherwise the new value replaces the old one whole.
    // Laying {"a":{"x":5}} over {"a":{"x":1,"y":2}} gives x 5 and y 2, while a list such as
    // testerEmails is replaced, not appended to.
    if (it->is_object() && base.contains(it.key()) && base[it.key()].is_object())
      overlay(base[it.key()], *it);
    else
      base[it.key()] = *it;
  }
}

// Typed access to the merged JSON. It keeps a reference to the object, which must therefore
// outlive the reader, and its own copy of the source text for messages.
class Reader {
 public:
  Reader(const Json& json, std::string source) : json_(json), source_(std::move(source)) {}

  // `key` is what is looked up in `object`; `path` appears only in messages, so a missing "email"
  // is reported as "reviewAccount.email". An empty text is accepted.
  std::string text(const Json& object, const std::string& key, const std::string& path) const {
    auto it = object.find(key);
    if (it == object.end()) throw SettingsError(source_ + ": missing key \"" + path + "\"");
    if (!it->is_string()) throw SettingsError(source_ + ": key \"" + path + "\" must be text");
    return it->get<std::string>();
  }
  std::string text(const std::string& key) const { return text(json_, key, key); }

  // A list of texts; an absent key is an empty list.
  std::vector<std::string> optionalTexts(const std::string& key) const {
    std::vector<std::string> texts;
    auto it = json_.find(key);
    if (it == json_.end()) return texts;
    if (!it->is_array()) throw SettingsError(source_ + ": key \"" + key + "\" must be a list of texts");
    // One item of another type rejects the whole list, so a partly read list is never returned.
    for (const auto& item : *it) {
      if (!item.is_string()) throw SettingsError(source_ + ": key \"" + key + "\" must be a list of texts");
      texts.push_back(item.get<std::string>());
    }
    return texts;
  }

  // A whole number above 0, or `fallback` when the key is absent.
  std::int64_t optionalPositive(const std::string& key, std::int64_t fallback) const {
    auto it = json_.find(key);
    if (it == json_.end()) return fallback;
    // The type is tested before the value is read. 0, -5, 2.5 and the text "30" are all refused;
    // only an absent key yields the fallback.
    if (!it->is_number_integer() || it->get<std::int64_t>() <= 0)
      throw SettingsError(source_ + ": key \"" + key + "\" must be a whole number above 0");
    return it->get<std::int64_t>();
  }

  // Returns a reference into the merged JSON, valid as long as that object lives and is not
  // changed.
  const Json& object(const std::string& key) const {
    auto it = json_.find(key);
    if (it == json_.end()) throw SettingsError(source_ + ": missing key \"" + key + "\"");
    if (!it->is_object()) throw SettingsError(source_ + ": key \"" + key + "\" must be an object");
    return *it;
  }

 private:
  const Json& json_;
  std::string source_;
};

// Holds null until install() runs. Returning the pointer by reference lets install() replace it,
// and the function-local static exists from its first use, whatever the start-up order.
std::unique_ptr<EditionSettings>& installed() {
  static std::unique_ptr<EditionSettings> settings;
  return settings;
}

}  // namespace

EditionSettings EditionSettings::load(const std::filesystem::path& bundleFile,
                                      const std::optional<std::filesystem::path>& userFile) {
  Json json = readFile(bundleFile);
  std::string source = "settings file " + bundleFile.string();
  if (userFile) {
    // Merged before any key is checked, so the user file can also supply a key that the bundle
    // file lacks. A user file named here must be readable, or readFile throws.
    overlay(json, readFile(*userFile));
    source += " (with " + userFile->string() + ")";
  }
  const Reader r(json, source);
  EditionSettings s;
  s.apiBaseUrl = r.text("apiBaseUrl");
  s.firebaseUrl = r.text("firebaseUrl");
  s.testPassBaseUrl = r.text("testPassBaseUrl");
  s.websiteDomainUrl = r.text("websiteDomainUrl");
  s.termsAndConditionsLink = r.text("termsAndConditionsLink");
  s.appId = r.text("appId");
  s.authKey = r.text("authKey");
  s.cipherKey = r.text("cipherKey");
  s.cipherIv = r.text("cipherIv");
  const Json& review = r.object("reviewAccount");
  s.reviewAccount.email = r.text(review, "email", "reviewAccount.email");
  s.reviewAccount.password = r.text(review, "password", "reviewAccount.password");
  const Json& fb = r.object("firebaseOptions");
  // Looks the key up inside the Firebase object and adds the prefix for messages, so a fault in
  // "projectId" is reported as "firebaseOptions.projectId".
  auto option = [&](const char* key) { return r.text(fb, key, std::string("firebaseOptions.") + key); };
  s.firebaseOptions.apiKey = option("apiKey");
  s.firebaseOptions.appId = option("appId");
  s.firebaseOptions.messagingSenderId = option("messagingSenderId");
  s.firebaseOptions.projectId = option("projectId");
  s.firebaseOptions.databaseURL = option("databaseURL");
  s.firebaseOptions.storageBucket = option("storageBucket");
  s.firebaseOptions.iosBundleId = option("iosBundleId");
  s.firebaseAuthUrl = r.text("firebaseAuthUrl");
  // The guard leaves the member's default in place when the key is absent. A key that is present
  // must still be text, and the same holds for the optional keys below.
  if (json.contains("firebaseMessagingUrl")) s.firebaseMessagingUrl = r.text("firebaseMessagingUrl");
  s.doubtServiceToken = r.text("doubtServiceToken");
  s.doubtServicePackageName = r.text("doubtServicePackageName");
  s.razorPayApi = r.text("razorPayApi");
  s.dynamicLinkDomain = r.text("dynamicLinkDomain");
  s.defaultPlayerReferer = r.text("defaultPlayerReferer");
  if (json.contains("streamEmbedHost")) s.streamEmbedHost = r.text("streamEmbedHost");
  if (json.contains("pdfViewerHost")) s.pdfViewerHost = r.text("pdfViewerHost");
  if (json.contains("paymentCheckoutUrl")) s.paymentCheckoutUrl = r.text("paymentCheckoutUrl");
  if (json.contains("meetingJoinPageUrl")) s.meetingJoinPageUrl = r.text("meetingJoinPageUrl");
  if (json.contains("webinarPlayerHost")) s.webinarPlayerHost = r.text("webinarPlayerHost");
  if (json.contains("networkTimeServer")) s.networkTimeServer = r.text("networkTimeServer");
  s.testerEmails = r.optionalTexts("testerEmails");
  s.testerPhoneNumbers = r.optionalTexts("testerPhoneNumbers");
  s.linkedInstituteHosts = r.optionalTexts("linkedInstituteHosts");
  // Kept beside the settings of the run rather than in them.
  setApiTimeLimits({.firstByte = std::chrono::seconds(r.optionalPositive("apiFirstByteSeconds", 30)),
                    .minBytesPerSecond = static_cast<std::uint32_t>(r.optionalPositive("apiMinimumBytesPerSecond", 1024))});
  // Shifting left by 20 multiplies by 1,048,576, so the fallback of 100 becomes 104,857,600 bytes.
  setMaxUploadBytes(static_cast<std::uint64_t>(r.optionalPositive("maxUploadMegabytes", 100)) << 20);
  return s;
}

EditionSettings EditionSettings::loadDefault(const std::filesystem::path& bundleDir) {
  const auto bundleFile = bundleDir / "editions" / "brightfen" / "settings.json";
  std::optional<std::filesystem::path> userFile;
  std::filesystem::path configHome;
  // A variable that is set but empty counts as unset. XDG_CONFIG_HOME wins over HOME, and with
  // neither there is no user file and the bundle stands alone.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    configHome = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    configHome = std::filesystem::path(home) / ".config";
  if (!configHome.empty()) {
    auto candidate = configHome / "brightfen" / "settings.json";
    // Existence is checked here because load() treats a named user file as required.
    if (std::filesystem::exists(candidate)) userFile = candidate;
  }
  return load(bundleFile, userFile);
}

// The reference points into the installed object and is valid until the next install().
const EditionSettings& EditionSettings::current() {
  auto& settings = installed();
  if (!settings) throw SettingsError("edition settings have not been loaded");
  return *settings;
}

bool EditionSettings::isInstalled() { return installed() != nullptr; }

// Takes over the settings and destroys those installed before, so references obtained earlier from
// current() must not be used afterwards.
void EditionSettings::install(EditionSettings settings) {
  installed() = std::make_unique<EditionSettings>(std::move(settings));
}

}  // namespace app
