#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/player/player_options.h"

namespace host::player {

// One playable form of a resource (a quality, a mirror): where it is and how to fetch it.
struct Definition {
  std::string url{};  // http(s) address or a local path / file: address
  std::string label{};
  ItemOptions options{};
};

// What the player plays: a named item with one or more definitions.
struct Resource {
  std::string name{};
  std::vector<Definition> definitions{};
  std::optional<std::string> cover{};
  std::optional<std::string> subtitleSource{};
};

}  // namespace host::player
