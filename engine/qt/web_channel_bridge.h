#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The app's end of a page's JavaScript channels, published to the page over the web channel
// under `objectName`. The page's end is the script of `bridgeScript`. Each message reaches the
// receiver from the loop, on a later turn than the page's call: a receiver may well rebuild the
// screen that holds the page. A call without the bridge's key (one the page's end did not make)
// is dropped.
class WebChannelBridge final : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* objectName = "brightfenBridge";
  using Receiver = std::function<void(const std::string& channel, const std::string& message)>;

  WebChannelBridge(QString key, Receiver receiver, QObject* parent)
      : QObject(parent), key_(std::move(key)), receiver_(std::move(receiver)) {
    setObjectName(QString::fromLatin1(objectName));
  }

  Q_INVOKABLE void post(const QString& channel, const QString& message, const QString& key);

 Q_SIGNALS:
  // Once the receiver has taken a message (what waits for a page's report listens here).
  void delivered(const QString& channel, const QString& message);

 private:
  QString key_;
  Receiver receiver_;
};

// Gives the page window.<name>.postMessage(text) for each name; run at document start in the
// main frame. It speaks the web channel's message protocol directly over the transport the
// engine injects, with `key` kept out of the page's reach.
QString bridgeScript(const std::vector<std::string>& channelNames, const QString& key);

}  // namespace engine
