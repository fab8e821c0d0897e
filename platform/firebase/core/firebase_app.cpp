/*
 * Keeps the process-wide table of named Firebase apps. The table owns each app through a
 * unique_ptr, so the pointers and references handed out stay valid as more apps are added, until
 * resetForTesting() clears it. initializeApp() reports bad input through the returned future,
 * while app() throws directly.
 */
#include "platform/firebase/core/firebase_app.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace platform::firebase {

namespace {

// Built on first use, so it is ready even for calls made during static initialisation.
std::map<std::string, std::unique_ptr<FirebaseApp>>& apps() {
  static std::map<std::string, std::unique_ptr<FirebaseApp>> all;
  return all;
}

}  // namespace

engine::Future<FirebaseApp*> FirebaseApp::initializeApp(std::string name, FirebaseOptions options) {
  auto fail = [](const std::string& why) {
    return engine::Future<FirebaseApp*>::failed(std::make_exception_ptr(std::invalid_argument(why)));
  };
  if (name.empty()) return fail("a Firebase app needs a name");
  if (options.projectId.empty() || options.appId.empty())
    return fail("the options of Firebase app \"" + name + "\" need a project id and an app id");
  auto& all = apps();
  if (auto it = all.find(name); it != all.end()) {
    // Repeating a call with equal options is harmless and gives the same pointer.
    if (it->second->options_ != options) return fail("Firebase app \"" + name + "\" already exists with other options");
    return engine::Future<FirebaseApp*>::ready(it->second.get());
  }
  auto app = std::unique_ptr<FirebaseApp>(new FirebaseApp(name, std::move(options)));
  // Taken before the move; the app itself stays at the same address.
  auto* raw = app.get();
  all.emplace(std::move(name), std::move(app));
  return engine::Future<FirebaseApp*>::ready(raw);
}

FirebaseApp& FirebaseApp::app(const std::string& name) {
  auto& all = apps();
  auto it = all.find(name);
  if (it == all.end()) throw std::out_of_range("no Firebase app named \"" + name + "\"");
  return *it->second;
}

bool FirebaseApp::exists(const std::string& name) { return apps().count(name) != 0; }

// The names come out sorted, as the map keeps them.
std::vector<std::string> FirebaseApp::appNames() {
  std::vector<std::string> names;
  for (const auto& [name, app] : apps()) names.push_back(name);
  return names;
}

void FirebaseApp::resetForTesting() { apps().clear(); }

}  // namespace platform::firebase
