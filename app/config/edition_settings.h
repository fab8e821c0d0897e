#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/firebase/core/firebase_app.h"

namespace app {

// The edition's account values and secrets. They are never compiled in: they come from the
// edition's settings file in the program's bundle, and a user-level file may override single keys
// (the demo and the tests point the app at the sample back-end that way).
struct ReviewAccount {
  std::string email;
  std::string password;
};

// The Firebase options travel unchanged to the platform's named app.
using FirebaseOptions = platform::firebase::FirebaseOptions;

struct EditionSettings {
  std::string apiBaseUrl;
  std::string firebaseUrl;
  std::string testPassBaseUrl;
  std::string websiteDomainUrl;
  std::string termsAndConditionsLink;
  std::string appId;
  std::string authKey;
  std::string cipherKey;
  std::string cipherIv;  // Base64
  ReviewAccount reviewAccount;
  FirebaseOptions firebaseOptions;
  std::string firebaseAuthUrl;  // where the custom-token exchange is sent
  // The messaging topic registry; optional in the file, the hosted registry when absent.
  std::string firebaseMessagingUrl = "https://iid.googleapis.com/";
  std::string doubtServiceToken;
  std::string doubtServicePackageName;
  std::string razorPayApi;           // the payment gateway's public key id
  std::string dynamicLinkDomain;     // base of shareable links, ends with "/"
  std::string defaultPlayerReferer;  // Referer of media and web requests when the remote configuration has none
  std::string streamEmbedHost;       // the live stream host (ends with "/") whose "embed" page plays time-shift streams
  // Where the web PDF viewer page lives; empty: the origin of apiBaseUrl.
  std::string pdfViewerHost;
  // The gateways' hosted checkout page (card and web checkout alike); empty: no checkout opens.
  std::string paymentCheckoutUrl;
  // The outside meeting join page (takes meetingNumber, password, userName) and the webinar
  // service's host whose "/webinar-player" page plays a webinar; empty: none in this edition.
  std::string meetingJoinPageUrl;
  std::string webinarPlayerHost;
  // The SNTP server ("host" or "host:port") the device clock is checked against before a test.
  std::string networkTimeServer = "pool.ntp.org";
  // The tester accounts, whose sessions run in review mode; an edition without testers leaves
  // the keys out.
  std::vector<std::string> testerEmails;
  std::vector<std::string> testerPhoneNumbers;
  // The hosts of partner institutes whose linked courses the app may switch to.
  std::vector<std::string> linkedInstituteHosts;

  // Reads the bundle file, then lays the user file's keys over it. Throws SettingsError naming
  // the file and the key when a file is malformed or a key is missing or not text.
  static EditionSettings load(const std::filesystem::path& bundleFile,
                              const std::optional<std::filesystem::path>& userFile);

  // The bundle file next to the program (editions/brightfen/settings.json under `bundleDir`)
  // and the user's override in $XDG_CONFIG_HOME/brightfen/settings.json (when present).
  static EditionSettings loadDefault(const std::filesystem::path& bundleDir);

  // The settings of this run; `install` is called once at start (and by tests).
  static const EditionSettings& current();
  static bool isInstalled();
  static void install(EditionSettings settings);
};

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
