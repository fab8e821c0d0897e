#pragma once

// Pictures on the canvas: raster images and SVG, fitted into their box, aligned and tinted.

#include <QImage>
#include <optional>
#include <utility>

#include "engine/qt/canvas.h"
#include "engine/widgets/content.h"
#include "engine/widgets/rich_content.h"

class QSvgRenderer;

namespace engine {

struct PictureLook {
  BoxFit fit = BoxFit::contain;
  Alignment alignment = Alignments::center;
  std::optional<Color> tint{};
};

// The rectangle a picture of `natural` size takes in `box` by the fit and alignment (it may
// overflow the box: the caller clips).
QRectF fittedRect(const QRectF& box, QSizeF natural, BoxFit fit, Alignment alignment);
// The file to show for the picture at `path` on a screen of `ratio` device pixels per point: of
// the picture and its "2.0x/" and "3.0x/" variants beside it that exist, the one of the nearest
// ratio not below, else the largest. The second is that file's own ratio.
std::pair<QString, double> pictureForRatio(const QString& path, double ratio);
// Draws `image` into `box` by `look`, clipped to the box; its natural size is in points (a
// picture of ratio 2 takes half its pixels).
void paintPicture(QPainter& painter, const QRectF& box, const QImage& image, const PictureLook& look);

// An asset or file picture (SVG files drawn as vectors at the size shown); a missing file
// paints a light grey box.
Canvas::Painter localImagePainter(const Image& image);
Canvas::Painter svgPainter(const Svg& svg);

}  // namespace engine
