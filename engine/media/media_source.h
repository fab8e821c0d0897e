#pragma once

#include <map>
#include <string>

#include "engine/codec/encodable_value.h"

namespace engine::media {

enum class DataSourceType { network, file, asset };

// Where a player's item comes from. Network sources send `httpHeaders` with every request of
// the item (playlist, segments and keys too): the Referer, cookies ("Cookie"), and the like.
struct MediaSource {
  DataSourceType type = DataSourceType::network;
  std::string uri;
  std::map<std::string, std::string> httpHeaders{};

  EncodableValue encode() const;
  bool operator==(const MediaSource&) const = default;
};

}  // namespace engine::media
