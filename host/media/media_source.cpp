/*
 * Turns a source map from the app into a player resource with a single definition. The address is
 * checked and converted according to its kind, then the headers are copied; a source that cannot
 * be used ends in std::invalid_argument.
 */
#include "host/media/media_source.h"

#include <QCoreApplication>
#include <filesystem>
#include <stdexcept>

namespace host::media {

namespace {

namespace fs = std::filesystem;

// A missing key and a value that is not text both give an empty string, so callers have one case
// to test.
std::string textAt(const engine::EncodableValue& map, const char* key) {
  const engine::EncodableValue* value = map.find(key);
  const std::string* text = value ? value->asString() : nullptr;
  return text ? *text : std::string();
}

std::string assetPath(const std::string& name) {
  if (fs::path(name).is_absolute()) return name;
  const fs::path besideProgram = fs::path(QCoreApplication::applicationDirPath().toStdString()) / name;
  // Relative names fall back to the working directory, without a check that the file exists there.
  return fs::exists(besideProgram) ? besideProgram.string() : fs::absolute(name).string();
}

}  // namespace

player::Resource resourceFromSource(const engine::EncodableValue& source) {
  if (!source.asMap()) throw std::invalid_argument("the source is not a map");
  const std::string kind = textAt(source, "kind");
  const std::string uri = textAt(source, "uri");
  if (uri.empty()) throw std::invalid_argument("the source has no address");
  player::Definition definition{.label = "Default"};
  if (kind == "network") {
    if (!uri.starts_with("http://") && !uri.starts_with("https://")) {
      throw std::invalid_argument("a network source must be an http or https address");
    }
    definition.url = uri;
  } else if (kind == "file") {
    definition.url = uri.starts_with("file://") ? uri.substr(7) : uri;
  } else if (kind == "asset") {
    definition.url = assetPath(uri);
  } else {
    throw std::invalid_argument("unknown source kind \"" + kind + "\"");
  }
  if (const engine::EncodableValue* headers = source.find("headers"); headers && headers->asMap()) {
    for (const auto& [name, value] : headers->asMap()->entries()) {
      // Headers whose name or value is not text are skipped.
      if (name.asString() && value.asString()) definition.options.headers.emplace_back(*name.asString(), *value.asString());
    }
  }
  return {.name = uri, .definitions = {std::move(definition)}};
}

}  // namespace host::media
