#pragma once

// Pictures on the canvas: raster images and SVG, fitted into their box, aligned and tinted.

#include <QImage>
#include <optional>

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
// Draws `image` into `box` by `look`, clipped to the box.
void paintPicture(QPainter& painter, const QRectF& box, const QImage& image, const PictureLook& look);

// An asset or file picture (SVG files drawn as vectors at the size shown); a missing file
// paints a light grey box.
Canvas::Painter localImagePainter(const Image& image);
Canvas::Painter svgPainter(const Svg& svg);

}  // namespace engine
