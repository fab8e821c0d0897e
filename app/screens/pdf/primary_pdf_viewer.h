#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The in-app renderer's page: a page box and the page count over the document. The renderer is
// absent in this edition, so the document area stays empty and the count reads 0.
class PrimaryPdfViewer final : public engine::StatefulView {
 public:
  explicit PrimaryPdfViewer(std::string path) : path(std::move(path)) {}
  std::string path;
  std::unique_ptr<engine::StateBase> createState() const override;

  // The page the box asks for: its trimmed text as a whole number, none otherwise.
  static std::optional<int> requestedPage(const std::string& text);
};

}  // namespace app
