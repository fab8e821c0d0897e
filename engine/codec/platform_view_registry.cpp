/*
 * Keeps one owned factory per view type and builds views by decoding the creation bytes with that
 * factory's own codec.
 */
#include "engine/codec/platform_view_registry.h"

#include "engine/codec/standard_message_codec.h"

namespace engine {

const MessageCodec& PlatformViewFactory::createArgsCodec() const { return StandardMessageCodec::instance(); }

bool PlatformViewRegistry::registerViewFactory(std::string viewType, std::unique_ptr<PlatformViewFactory> factory) {
  if (!factory) throw std::invalid_argument("a platform view factory is required");
  // When the type is taken, try_emplace leaves the factory unmoved, so the parameter destroys it
  // on return.
  return factories_.try_emplace(std::move(viewType), std::move(factory)).second;
}

PlatformViewFactory* PlatformViewRegistry::find(std::string_view viewType) const {
  // The map is keyed by std::string with the default hash, so the view is copied into a string for
  // the lookup.
  auto found = factories_.find(std::string(viewType));
  return found == factories_.end() ? nullptr : found->second.get();
}

std::unique_ptr<NativePlatformView> PlatformViewRegistry::create(std::string_view viewType, std::int64_t viewId,
                                                           std::span<const std::uint8_t> creationParams) const {
  auto* factory = find(viewType);
  if (!factory)
    throw PlatformViewError("trying to create a platform view of unregistered type: " + std::string(viewType));
  // Decoding comes first: if the parameters are malformed, the factory is not asked for a view.
  auto view = factory->create(viewId, factory->createArgsCodec().decodeMessage(creationParams));
  if (!view) throw PlatformViewError("the factory for " + std::string(viewType) + " made no view");
  return view;
}

}  // namespace engine
