/*
 * Carries a page's channel messages to the app. The generated script sends each one as a call of
 * post over the transport, and post checks the key, then queues the delivery.
 */
#include "engine/qt/web_channel_bridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace engine {

void WebChannelBridge::post(const QString& channel, const QString& message, const QString& key) {
  if (key != key_) return;
  QMetaObject::invokeMethod(this, [this, channel, message] {
    // The receiver may destroy this bridge, so the pointer is checked again before the signal is
    // emitted.
    const QPointer<WebChannelBridge> alive(this);
    if (receiver_) receiver_(channel.toStdString(), message.toStdString());
    if (alive) Q_EMIT delivered(channel, message);
  }, Qt::QueuedConnection);
}

QString bridgeScript(const std::vector<std::string>& channelNames, const QString& key) {
  QJsonArray names;
  for (const auto& name : channelNames) names.append(QString::fromStdString(name));
  // A compact JSON array is also a JavaScript array literal, so quotes in a name arrive escaped.
  const QString list = QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact));
  // Message type 6 is a method call; its answers are not read.
  return QStringLiteral(R"JS((function () {
  var transport = window.qt && window.qt.webChannelTransport;
  if (!transport) return;
  var nextId = 1;
  %1.forEach(function (name) {
    var channel = Object.freeze({
      postMessage: function (message) {
        transport.send(JSON.stringify({type: 6, object: "%2", method: "post", args: [name, String(message), "%3"], id: nextId++}));
      }
    });
    Object.defineProperty(window, name, {value: channel, configurable: true});
  });
})();)JS")
      .arg(list, QString::fromLatin1(WebChannelBridge::objectName), key);
}

}  // namespace engine
