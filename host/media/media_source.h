#pragma once

#include <string>

#include "engine/codec/encodable_value.h"
#include "host/player/resource.h"

namespace host::media {

// The item a source map names: {"kind": "network" | "file" | "asset", "uri": text,
// "headers": {name: value}}. Network sources are http(s) addresses whose every request
// (playlists and segments too) carries the headers — Referer and Cookie among them. Assets are
// looked up beside the program. Throws std::invalid_argument with a readable reason.
player::Resource resourceFromSource(const engine::EncodableValue& source);

}  // namespace host::media
