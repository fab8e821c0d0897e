#include "host/app_delegate.h"

#include <QApplication>

#include "engine/qt/view_controller.h"
#include "host/desktop_launcher.h"
#include "host/ksplayer/ks_player_view_factory.h"
#include "host/main_window.h"
#include "platform/pickers/file_dialog_image_picker.h"

namespace host {

AppDelegate::AppDelegate(QApplication& application) {
  application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

void AppDelegate::applicationDidFinishLaunching(MainWindow& mainWindow) {
  engine::ViewController& controller = mainWindow.contentViewController();
  engine::PluginRegistrar& registrar = controller.registrarForPlugin("KSPlayerPlugin");
  registrar.registerViewFactory(kKSPLayerViewType,
                                std::make_unique<KSPLayerViewFactory>(registrar.messenger(), KSPLayerViewFactory::Origin::application));
  // Gallery picks go through the desktop's file dialog.
  platform::installImagePicker(std::make_shared<platform::FileDialogImagePicker>());
  // Links, mail and the store page open in the desktop's own applications.
  installDesktopLauncher();
}

}  // namespace host
