/*
 * Stands in for the desktop: each call logs its address and answers at once, and opening succeeds
 * even for schemes that canOpen denies.
 */
#include "platform/launcher/fake_launcher.h"

#include "platform/text/uri_text.h"

namespace platform {

engine::Future<bool> FakeLauncher::canOpen(std::string url) {
  asked.push_back(url);
  return engine::Future<bool>::ready(!schemesWithoutApplication.contains(parseUri(url).scheme));
}

engine::Future<bool> FakeLauncher::open(std::string url) {
  opened.push_back(std::move(url));
  return engine::Future<bool>::ready(true);
}

}  // namespace platform
