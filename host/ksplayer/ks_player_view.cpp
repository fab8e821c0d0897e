#include "host/ksplayer/ks_player_view.h"

#include <QUrl>
#include <QVBoxLayout>
#include <iostream>

#include "host/ksplayer/ks_player_channel.h"
#include "host/ksplayer/player_view.h"

namespace host {

namespace {

void consoleLine(const char* text) { std::cerr << text << std::endl; }

// A remote address must be a well-formed absolute address; anything else is refused before
// the player ever sees it.
bool isValidRemoteAddress(const QUrl& url) { return url.isValid() && !url.isEmpty() && !url.scheme().isEmpty(); }

}  // namespace

KSPLayerView::KSPLayerView(std::int64_t, const engine::EncodableValue& arguments, engine::BinaryMessenger& messenger,
                           KSPlayerViewOrigin origin)
    : origin_(origin), methodChannel_(kKsPlayerChannel, messenger) {
  root_ = new QWidget();
  root_->setObjectName("KSPLayerView");
  params_ = readCreationParams(arguments);
  setupPlayer();
  setupMethodChannel();
}

KSPLayerView::~KSPLayerView() {
  // The handler stays installed and, finding no view, answers NO_PLAYER.
  self_.reset();
  // In full screen the player view is not under the root: it goes on its own.
  delete playerView_.data();
  delete root_.data();
}

PlayerView* KSPLayerView::playerView() const { return playerView_.data(); }

void KSPLayerView::setupPlayer() {
  playerView_ = new PlayerView();
  playerView_->setUpWatermark(params_.watermarkText.value_or(""), params_.delay);
  // The player view is the only child, pinned to every edge: it follows each size the engine gives.
  auto* pin = new QVBoxLayout(root_);
  pin->setContentsMargins(0, 0, 0, 0);
  pin->setSpacing(0);
  pin->addWidget(playerView_);

  player::PlayerOptions& options = playerComponentOptions();
  options.backgroundPlay = false;
  options.logLevel = player::LogLevel::debug;
  options.firstEngine = player::EngineKind::ffmpeg;
  options.secondEngine = player::EngineKind::ffmpeg;
  options.autoplay = true;
  options.quickOpen = true;
  options.accurateSeek = true;

  const player::ItemOptions itemOptions{.referer = params_.referer};

  if (!params_.videoUrl) return consoleLine("Video URL is nil");
  std::string address;
  QUrl url;
  if (params_.isDownloaded) {
    // The player opens local paths as they are; a file: address would need decoding again.
    address = *params_.videoUrl;
    url = QUrl::fromLocalFile(QString::fromStdString(address));
  } else {
    url = QUrl(QString::fromStdString(*params_.videoUrl), QUrl::StrictMode);
    if (!isValidRemoteAddress(url)) return consoleLine("Invalid remote video URL");
    address = *params_.videoUrl;
  }

  const bool fromPlugin = origin_ == KSPlayerViewOrigin::plugin;
  player::Definition definition{.url = address, .label = fromPlugin ? "" : "Default", .options = itemOptions};
  std::string name = params_.name ? *params_.name : fromPlugin ? std::string() : url.fileName().toStdString();
  playerView_->setResource({.name = std::move(name), .definitions = {std::move(definition)}}, 0, true);
}

void KSPLayerView::setupMethodChannel() {
  methodChannel_.setMethodCallHandler(
      [self = std::weak_ptr<KSPLayerView*>(self_)](const engine::MethodCall& call, engine::MethodResult result) {
        const auto view = self.lock();
        answerPlayerCall(view ? *view : nullptr, call, std::move(result));
      });
}

}  // namespace host
