/*
 * Matches the app's own loads to the requests they cause and adds their headers. expect queues an
 * address with its headers; interceptRequest takes the matching entry and passes any Referer
 * through acceptedReferer first.
 */
#include "engine/qt/web_request_headers.h"

#include <algorithm>

namespace engine {

namespace {

// Both sides of a match go through this, so spelling differences do not matter: path "/x/../y#z"
// becomes "/y", and an empty path becomes "/".
QUrl comparable(const QUrl& url) {
  QUrl plain = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
  if (plain.path().isEmpty()) plain.setPath(QStringLiteral("/"));
  return plain;
}

int portOf(const QUrl& url) { return url.port(url.scheme() == QStringLiteral("https") ? 443 : 80); }

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && portOf(a) == portOf(b);
}

}  // namespace

void WebRequestHeaders::expect(const QUrl& url, std::map<std::string, std::string> headers) {
  pending_.push_back({comparable(url), std::move(headers)});
}

void WebRequestHeaders::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
      info.navigationType() != QWebEngineUrlRequestInfo::NavigationTypeTyped)
    return;
  const QUrl url = comparable(info.requestUrl());
  // The oldest match is taken. With A, B and C queued, a request for B uses B's headers and leaves
  // only C.
  auto match = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.url == url; });
  if (match == pending_.end()) return;
  for (const auto& [name, value] : match->headers) {
    if (QString::fromStdString(name).compare(QStringLiteral("Referer"), Qt::CaseInsensitive) == 0) {
      const QByteArray referer = acceptedReferer(QUrl(QString::fromStdString(value)), info.requestUrl());
      if (!referer.isEmpty()) info.setHttpHeader("Referer", referer);
    } else {
      info.setHttpHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
  }
  // Loads that never reached the network (cancelled first) are dropped with the one served.
  pending_.erase(pending_.begin(), match + 1);
}

// From https, path "/x?q=1" goes whole to the same origin, as just the origin and "/" to another
// https host, and not at all to http.
QByteArray acceptedReferer(const QUrl& referer, const QUrl& destination) {
  const QString scheme = referer.scheme();
  if (!referer.isValid() || referer.host().isEmpty() || (scheme != "http" && scheme != "https")) return {};
  const QUrl clean = referer.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  if (sameOrigin(clean, destination)) return comparable(clean).toEncoded();
  if (scheme == "https" && destination.scheme() != "https") return {};
  return clean.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toEncoded() + "/";
}

}  // namespace engine
