#include "engine/qt/web_engine_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "engine/qt/web_asset_scheme.h"

namespace engine {

namespace {

void prepareProcess() {
  // Read once, when the engine's context starts with the first profile.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  registerWebAssetScheme();
}

}  // namespace

QWebEngineProfile& webProfile() {
  static QWebEngineProfile* profile = [] {
    prepareProcess();
    // Owned by the application object: it outlives every page, which must go first.
    auto* made = new QWebEngineProfile(QStringLiteral("web"), QCoreApplication::instance());
    // A PDF a page shows (the PDF viewer page embeds its document) is drawn by the engine's own
    // viewer, a plug-in: with plug-ins off (the engine's default) it stays an empty grey box.
    made->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    made->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // No page of the app is a local file: none may read the student's files, nor a local
    // document reach out to the network.
    made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // An address of another program's scheme reaches the app (and its launcher) only from the
    // student's own click, never from a script.
    made->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    installWebAssetScheme(*made);
    return made;
  }();
  return *profile;
}

}  // namespace engine
