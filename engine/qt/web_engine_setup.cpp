#include "engine/qt/web_engine_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace engine {

namespace {

void prepareProcess() {
  // Read once, when the engine's context starts with the first profile.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace

QWebEngineProfile& webProfile() {
  static QWebEngineProfile* profile = [] {
    prepareProcess();
    // Owned by the application object: it outlives every page, which must go first.
    return new QWebEngineProfile(QStringLiteral("web"), QCoreApplication::instance());
  }();
  return *profile;
}

}  // namespace engine
