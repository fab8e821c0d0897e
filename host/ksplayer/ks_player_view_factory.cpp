#include "host/ksplayer/ks_player_view_factory.h"

#include <QPalette>

namespace host {

std::unique_ptr<engine::NativePlatformView> KSPLayerViewFactory::create(std::int64_t viewId, const engine::EncodableValue&) {
  auto* widget = new QWidget();
  widget->setObjectName(QString("KSPLayerView-%1").arg(viewId));
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::black);
  widget->setPalette(palette);
  return std::make_unique<engine::SimpleQtPlatformView>(widget);
}

void KsPlayerViewPlugin::registerWith(engine::PluginRegistrar& registrar) {
  registrar.registerViewFactory(kKSPLayerViewType,
                                std::make_unique<KSPLayerViewFactory>(registrar.messenger(), KSPLayerViewFactory::Origin::plugin));
}

}  // namespace host
