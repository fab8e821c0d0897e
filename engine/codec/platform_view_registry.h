#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/codec/encodable_value.h"
#include "engine/codec/message_codec.h"

namespace engine {

// A native view that the host embeds where the app places a platform view. The host's backend
// gives it its widget; the engine only owns it.
class NativePlatformView {
 public:
  virtual ~NativePlatformView() = default;
};

// Makes the views of one view type.
class PlatformViewFactory {
 public:
  virtual ~PlatformViewFactory() = default;

  // The codec the creation parameters arrive in: the standard message codec unless a factory
  // says otherwise.
  virtual const MessageCodec& createArgsCodec() const;
  virtual std::unique_ptr<NativePlatformView> create(std::int64_t viewId, const EncodableValue& args) = 0;
};

class PlatformViewError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The factories by view type. One factory per type: a second registration under a taken type
// is refused and the first one stays.
class PlatformViewRegistry {
 public:
  // False (and the factory is dropped) when the type is taken.
  bool registerViewFactory(std::string viewType, std::unique_ptr<PlatformViewFactory> factory);
  PlatformViewFactory* find(std::string_view viewType) const;

  // Decodes the creation parameters with the factory's codec (no bytes mean null) and asks it
  // for the view. Throws PlatformViewError for an unknown type or a factory that makes nothing,
  // CodecError for parameters that do not decode.
  std::unique_ptr<NativePlatformView> create(std::string_view viewType, std::int64_t viewId,
                                       std::span<const std::uint8_t> creationParams) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<PlatformViewFactory>> factories_;
};

}  // namespace engine
