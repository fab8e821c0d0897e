/*
 * Keeps the installed document picker in one shared slot and builds saving a copy on top of it.
 * Installing null puts the default picker back, so callers need no null check. The save runs as
 * one coroutine: it asks for the place, copies the file on a worker, then returns the chosen path.
 */
#include "platform/pickers/document_picker.h"

#include "engine/core/worker_pool.h"

namespace platform {

namespace {

using Picked = std::optional<std::filesystem::path>;

class NoDocumentPicker final : public DocumentPicker {
 public:
  engine::Future<Picked> pickDocument(DocumentKind) override { return engine::Future<Picked>::ready(std::nullopt); }
  engine::Future<Picked> pickSaveLocation(std::string) override { return engine::Future<Picked>::ready(std::nullopt); }
};

std::shared_ptr<DocumentPicker>& slot() {
  static std::shared_ptr<DocumentPicker> picker = std::make_shared<NoDocumentPicker>();
  return picker;
}

}  // namespace

void installDocumentPicker(std::shared_ptr<DocumentPicker> picker) {
  slot() = picker ? std::move(picker) : std::make_shared<NoDocumentPicker>();
}

std::shared_ptr<DocumentPicker> installedDocumentPicker() { return slot(); }

// The parameters are taken by value because the coroutine may still need them after the caller's
// own arguments are gone.
engine::Future<Picked> saveCopyAs(std::filesystem::path source, std::string suggestedName) {
  // Holding the shared pointer keeps this picker alive while the student decides, even if another
  // is installed meanwhile.
  const auto picker = installedDocumentPicker();
  auto asking = picker->pickSaveLocation(std::move(suggestedName));
  Picked target = co_await std::move(asking);
  if (!target) co_return std::nullopt;
  // Its own statement: g++ 12 mishandles a lambda temporary inside a co_await expression.
  const std::filesystem::path destination = *target;
  // The job gets its own copies of both paths, since it runs on another thread.
  auto copying = engine::runOnWorker([source, destination] {
    std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing);
  });
  // A failed copy throws here, so the path is returned only once the file has been written.
  co_await std::move(copying);
  co_return target;
}

}  // namespace platform
