#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/encodable_value.h"
#include "engine/codec/method_channel.h"
#include "engine/qt/qt_platform_view.h"
#include "host/ksplayer/creation_params.h"

namespace host {

class PlayerView;

inline constexpr const char* kKsPlayerChannel = "ks_player/method_channel";

// Who made a view: the player plug-in's factory or the one registered at launch. The two
// differ in naming the item, labelling its definition and answering "dispose".
enum class KSPlayerViewOrigin { plugin, application };

// The native video view: one item played in a player view that fills it, answering the
// channel "ks_player/method_channel" until a newer view installs its handler.
class KSPLayerView final : public engine::QtPlatformView {
 public:
  KSPLayerView(std::int64_t viewId, const engine::EncodableValue& arguments, engine::BinaryMessenger& messenger,
               KSPlayerViewOrigin origin = KSPlayerViewOrigin::application);
  ~KSPLayerView() override;

  QWidget* widget() override { return root_.data(); }
  // Null once the engine's widget tree deleted the view's widget.
  PlayerView* playerView() const;
  const KSPlayerCreationParams& params() const { return params_; }
  KSPlayerViewOrigin origin() const { return origin_; }

 private:
  void setupPlayer();
  void setupMethodChannel();

  KSPlayerViewOrigin origin_;
  KSPlayerCreationParams params_;
  engine::MethodChannel methodChannel_;
  QPointer<QWidget> root_;
  QPointer<PlayerView> playerView_;
  // The channel handler holds this weakly: a released view is never kept, nor reached.
  std::shared_ptr<KSPLayerView*> self_ = std::make_shared<KSPLayerView*>(this);
};

}  // namespace host
