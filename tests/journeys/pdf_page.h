#pragma once

#include <QImage>

namespace journeys {

// How long a PDF page may take to appear: the web viewer starts its renderer on first use, which
// on a loaded machine takes far longer than a screen does.
constexpr int kPdfDrawnLimitMs = 60'000;

// The share of the picture whose grey level `holds`.
template <class Holds>
double shareWhere(const QImage& image, Holds holds) {
  if (image.isNull()) return 0;
  long count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (holds(qGray(image.pixel(x, y)))) ++count;
  return double(count) / (double(image.width()) * image.height());
}

// The page's sheet (nearly white).
inline double whiteFraction(const QImage& image) { return shareWhere(image, [](int grey) { return grey > 245; }); }

// A PDF page drawn on the viewer's dark grey: neither the grey alone nor the white of a page still loading.
inline bool sheetOnGrey(const QImage& image) {
  const double white = whiteFraction(image);
  return white > 0.15 && white < 0.97 && shareWhere(image, [](int grey) { return grey < 120; }) > 0.03;
}

}  // namespace journeys
