#include "engine/qt/paint_image.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/qt/qt_style.h"

namespace engine {

namespace {

// The app's assets ship beside the program; a path not found there is read as given (a test
// program's own folder holds no bundle).
QString bundledPath(const QString& path) {
  if (QFileInfo(path).isAbsolute()) return path;
  const QString inBundle = QCoreApplication::applicationDirPath() + "/" + path;
  return QFileInfo::exists(inBundle) ? inBundle : path;
}

// A picture is read as the format its suffix names. Left to find the format itself, Qt loads
// every image-format plug-in to ask it before its own PNG reader gets the file: four libraries
// loaded for the splash's first picture. A file whose suffix is not its format is still read.
QImage readPicture(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  return image.isNull() ? QImage(path) : image;
}

// Pictures read from disk, by path; screens show the same few icons over and over.
const QImage& cachedImage(const QString& path) {
  static QHash<QString, QImage> images;
  auto it = images.find(path);
  if (it != images.end()) return *it;
  if (images.size() > 256) images.clear();
  return *images.insert(path, readPicture(path));
}

std::shared_ptr<QSvgRenderer> svgRendererFor(const QString& source, bool fromFile) {
  static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
  const QString key = (fromFile ? "file:" : "doc:") + source;
  if (auto it = renderers.find(key); it != renderers.end()) return *it;
  auto renderer = fromFile ? std::make_shared<QSvgRenderer>(source) : std::make_shared<QSvgRenderer>(source.toUtf8());
  if (renderers.size() > 128) renderers.clear();
  renderers.insert(key, renderer);
  return renderer;
}

// The device pixels per point of what the painter draws on: the engine's own device, which is
// the window's backing store or, when a widget is drawn into an image, that image.
qreal deviceRatioOf(QPainter& p) {
  if (QPaintEngine* engine = p.paintEngine(); engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

QImage tinted(QImage image, Color tint) {
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(image.rect(), toQColor(tint));
  return image;
}

void paintSvg(QPainter& p, const QRectF& box, QSvgRenderer& renderer, const PictureLook& look) {
  if (!renderer.isValid()) return;
  const QSizeF natural = renderer.defaultSize().isEmpty() ? box.size() : QSizeF(renderer.defaultSize());
  const QRectF target = fittedRect(box, natural, look.fit, look.alignment);
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  if (!look.tint) {
    renderer.render(&p, target);
  } else {
    // Drawn at the device's resolution so that the tint keeps the edges smooth.
    const qreal ratio = deviceRatioOf(p);
    QImage layer((target.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      renderer.render(&lp, QRectF(QPointF(0, 0), target.size()));
    }
    p.drawImage(target.topLeft(), tinted(layer, *look.tint));
  }
  p.restore();
}

// The picture's variants as (ratio, file), the ratio rising; looked up once per path.
const std::vector<std::pair<double, QString>>& variantsOf(const QString& path) {
  static QHash<QString, std::vector<std::pair<double, QString>>> known;
  if (auto it = known.find(path); it != known.end()) return *it;
  if (known.size() > 512) known.clear();
  std::vector<std::pair<double, QString>> variants{{1.0, path}};
  const QFileInfo base(path);
  for (double ratio : {2.0, 3.0}) {
    const QString variant = base.path() + QStringLiteral("/%1.0x/").arg(static_cast<int>(ratio)) + base.fileName();
    if (QFileInfo::exists(variant)) variants.emplace_back(ratio, variant);
  }
  // Without the picture itself only its variants are there to choose from.
  if (!base.exists() && variants.size() > 1) variants.erase(variants.begin());
  return *known.insert(path, std::move(variants));
}

bool isSvgPath(const std::string& path) {
  return path.size() > 4 && (path.ends_with(".svg") || path.ends_with(".SVG"));
}

}  // namespace

QRectF fittedRect(const QRectF& box, QSizeF natural, BoxFit fit, Alignment alignment) {
  if (natural.isEmpty()) return box;
  const double sx = box.width() / natural.width(), sy = box.height() / natural.height();
  double scale = 1;
  QSizeF size = natural;
  switch (fit) {
    case BoxFit::fill: size = box.size(); break;
    case BoxFit::contain: scale = std::min(sx, sy); break;
    case BoxFit::cover: scale = std::max(sx, sy); break;
    case BoxFit::fitWidth: scale = sx; break;
    case BoxFit::fitHeight: scale = sy; break;
    case BoxFit::none: scale = 1; break;
    case BoxFit::scaleDown: scale = std::min(1.0, std::min(sx, sy)); break;
  }
  if (fit != BoxFit::fill) size = natural * scale;
  const double x = box.left() + (box.width() - size.width()) * (alignment.x + 1) / 2;
  const double y = box.top() + (box.height() - size.height()) * (alignment.y + 1) / 2;
  return {x, y, size.width(), size.height()};
}

std::pair<QString, double> pictureForRatio(const QString& path, double ratio) {
  const auto& variants = variantsOf(path);
  for (const auto& [own, file] : variants)
    if (own >= ratio - 1e-6) return {file, own};
  return {variants.back().second, variants.back().first};
}

void paintPicture(QPainter& p, const QRectF& box, const QImage& image, const PictureLook& look) {
  if (image.isNull()) return;
  const QRectF target = fittedRect(box, image.deviceIndependentSize(), look.fit, look.alignment);
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, look.tint ? tinted(image, *look.tint) : image);
  p.restore();
}

Canvas::Painter localImagePainter(const Image& view) {
  const PictureLook look{view.fit, view.alignment, view.color};
  const QString path = view.source == ImageSource::asset ? bundledPath(toQString(view.location)) : toQString(view.location);
  if (isSvgPath(view.location)) {
    auto renderer = svgRendererFor(path, true);
    return [renderer, look](QPainter& p, const QRectF& r) {
      if (!renderer->isValid()) return p.fillRect(r, QColor(0xEE, 0xEE, 0xEE));
      paintSvg(p, r, *renderer, look);
    };
  }
  // Chosen when painting: the screen's ratio is known there (and changes with the screen).
  return [path, look](QPainter& p, const QRectF& r) {
    const auto [file, ratio] = pictureForRatio(path, deviceRatioOf(p));
    QImage image = cachedImage(file);
    if (image.isNull()) return p.fillRect(r, QColor(0xEE, 0xEE, 0xEE));
    image.setDevicePixelRatio(ratio);
    paintPicture(p, r, image, look);
  };
}

Canvas::Painter svgPainter(const Svg& svg) {
  auto renderer = svgRendererFor(svg.fromAsset ? bundledPath(toQString(svg.source)) : toQString(svg.source), svg.fromAsset);
  const PictureLook look{.fit = BoxFit::contain, .tint = svg.color};
  return [renderer, look](QPainter& p, const QRectF& r) { paintSvg(p, r, *renderer, look); };
}

}  // namespace engine
