/*
 * Flattens a span tree depth first, a span's own text before that of its children.
 */
#include "engine/widgets/content.h"

namespace engine {

std::string TextSpan::plainText() const {
  std::string out = text;
  for (const auto& child : children) out += child.plainText();
  return out;
}

}  // namespace engine
