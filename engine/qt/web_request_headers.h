#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Puts the headers of the view's own loads (the first one, an address change, a controller's
// loadUrl) on the main-frame request of that load and on nothing else: the page's own requests,
// its scripts' navigations and its frames go out as the page makes them.
class WebRequestHeaders final : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // The next load of `url` that the view starts carries `headers`.
  void expect(const QUrl& url, std::map<std::string, std::string> headers);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  struct Pending {
    QUrl url;
    std::map<std::string, std::string> headers;
  };
  std::vector<Pending> pending_;
};

// The Referer the web engine lets through for a request to `destination`. It cancels a request
// whose Referer its default policy would not have written (strict origin when cross-origin), so
// the value is cut to what that policy allows: whole to the same origin, its origin to another
// one, nothing from https to plain http. Empty: send none.
QByteArray acceptedReferer(const QUrl& referer, const QUrl& destination);

}  // namespace engine
