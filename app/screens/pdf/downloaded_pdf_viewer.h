#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The platform's PDF view of a local file, as every in-app use sets it up.
engine::ViewRef nativePdfView(const std::string& path);

// A downloaded PDF file: the native PDF view when one of the course's open-directly or
// secondary-viewer switches is "1", else the in-app renderer's view (empty in this edition).
class DownloadedPDFViewer final : public engine::StatelessView {
 public:
  explicit DownloadedPDFViewer(std::string path) : path(std::move(path)) {}
  std::string path;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
