/*
 * Takes one still picture with Qt Multimedia and offers this through a C entry point that returns
 * a table of two functions. A capture is driven by signals: starting the camera leads to
 * readiness, readiness to a capture into a file, and a saved or error signal to the completion of
 * the future. The first outcome also stops the camera and releases the Qt objects.
 */
#include "platform/pickers/camera_module.h"

#include <QCamera>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QUuid>

#include <stdexcept>

namespace platform::camera {

namespace {

bool hasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

engine::Future<std::optional<std::filesystem::path>> takePicture() {
  using Picked = std::optional<std::filesystem::path>;
  engine::Completer<Picked> picked;
  // Camera, capture and session live under one owner until the picture is saved or fails.
  auto* owner = new QObject();
  auto* camera = new QCamera(owner);
  auto* capture = new QImageCapture(owner);
  auto* session = new QMediaCaptureSession(owner);
  session->setCamera(camera);
  session->setImageCapture(capture);
  // A fresh UUID in the name keeps pictures from overwriting one another in the shared temporary
  // folder.
  const QString file = QDir::temp().filePath("brightfen-camera-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".jpg");
  auto finish = [owner, camera, picked](const QString* error, Picked path) {
    // More than one signal may report on the same attempt, such as a camera error and then a
    // capture error; the first one counts and the rest must not complete the future again.
    if (picked.isCompleted()) return;
    if (error)
      picked.completeError(std::runtime_error(error->toStdString()));
    else
      picked.complete(std::move(path));
    camera->stop();
    // Deferred because this runs inside a signal from one of the owner's children, which must not
    // be destroyed while it is still emitting.
    owner->deleteLater();
  };
  // A capture requested before the camera is ready is refused, so it waits for this signal; the
  // connections are made before the start so that no signal is missed.
  QObject::connect(capture, &QImageCapture::readyForCaptureChanged, owner, [capture, file](bool ready) {
    if (ready) capture->captureToFile(file);
  });
  QObject::connect(capture, &QImageCapture::imageSaved, owner,
                   [finish](int, const QString& saved) { finish(nullptr, Picked(saved.toStdString())); });
  QObject::connect(capture, &QImageCapture::errorOccurred, owner,
                   [finish](int, QImageCapture::Error, const QString& text) { finish(&text, std::nullopt); });
  QObject::connect(camera, &QCamera::errorOccurred, owner, [finish](QCamera::Error, const QString& text) { finish(&text, std::nullopt); });
  camera->start();
  return picked.future();
}

}  // namespace

}  // namespace platform::camera

// C linkage keeps the symbol unmangled, so it can be looked up by the plain string in kEntry. The
// table is static, so the pointer stays valid after the call.
extern "C" const platform::camera::Entry* brightfen_camera() {
  static constexpr platform::camera::Entry kEntry{&platform::camera::hasCamera, &platform::camera::takePicture};
  return &kEntry;
}
