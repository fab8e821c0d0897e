/*
 * Reduces an HTML fragment to readable text in one pass over its characters, dropping tags,
 * turning some of them into line breaks and decoding a few entities.
 */
#include "engine/widgets/rich_content.h"

#include <cctype>

namespace engine {

namespace {

// The few entities that appear in the institute's HTML texts.
void appendEntity(std::string& out, const std::string& entity) {
  if (entity == "amp") out += '&';
  else if (entity == "lt") out += '<';
  else if (entity == "gt") out += '>';
  else if (entity == "quot") out += '"';
  else if (entity == "apos" || entity == "#39") out += '\'';
  else if (entity == "nbsp") out += ' ';
  else out += "&" + entity + ";";
}

}  // namespace

std::string Html::plainText() const {
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '<') {
      const auto end = data.find('>', i);
      // A `<` that is never closed ends the text: what follows it is dropped.
      if (end == std::string::npos) break;
      std::string tag = data.substr(i + 1, end - i - 1);
      for (auto& ch : tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // Prefixes let `br/` or a tag with attributes match too; a break is skipped at the start and
      // after another break.
      if (tag.starts_with("br") || tag.starts_with("/p") || tag.starts_with("/div") || tag.starts_with("/li"))
        if (!out.empty() && out.back() != '\n') out += '\n';
      i = end;
    } else if (c == '&') {
      const auto end = data.find(';', i);
      // Without a `;` within 8 characters the `&` is literal text.
      if (end == std::string::npos || end - i > 8) {
        out += c;
        continue;
      }
      appendEntity(out, data.substr(i + 1, end - i - 1));
      i = end;
    } else {
      out += c;
    }
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace engine
