/*
 * Logs the requested source, then settles the pick at once with the oldest queued answer.
 */
#include "platform/pickers/fake_image_picker.h"

namespace platform {

engine::Future<std::optional<std::filesystem::path>> FakeImagePicker::pickImage(PickSource source) {
  using Picked = std::optional<std::filesystem::path>;
  asked.push_back(source);
  if (answers.empty()) {
    // The source matters only when the queue is empty; a queued answer goes to camera and gallery
    // picks alike.
    if (source == PickSource::camera) return engine::Future<Picked>::failed(std::make_exception_ptr(SourceUnavailable(source)));
    return engine::Future<Picked>::ready(std::nullopt);
  }
  Answer answer = std::move(answers.front());
  answers.pop_front();
  // A null result means the answer holds a path or a cancel, so the std::get below cannot throw.
  if (auto* error = std::get_if<std::exception_ptr>(&answer)) return engine::Future<Picked>::failed(*error);
  return engine::Future<Picked>::ready(std::get<Picked>(std::move(answer)));
}

}  // namespace platform
