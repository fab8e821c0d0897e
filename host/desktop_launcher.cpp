/*
 * Passes addresses to Qt's desktop services and answers with futures that are already complete.
 */
#include "host/desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace host {

engine::Future<bool> DesktopLauncher::canOpen(std::string) { return engine::Future<bool>::ready(true); }

engine::Future<bool> DesktopLauncher::open(std::string url) {
  // Strict mode makes Qt reject a malformed address where its tolerant mode would try to mend it.
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid()) return engine::Future<bool>::ready(false);
  return engine::Future<bool>::ready(QDesktopServices::openUrl(address));
}

void installDesktopLauncher() { platform::installLauncher(std::make_shared<DesktopLauncher>()); }

}  // namespace host
