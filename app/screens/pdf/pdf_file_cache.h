#pragma once

#include <map>
#include <string>

#include "engine/core/future.h"

namespace app {

// The app's HTTP file cache for documents: a link's file fetched once into the cache folder
// (with the Referer), kept until it is evicted by its link.
class PdfFileCache {
 public:
  static PdfFileCache& instance();
  // The local path of the link's file; fetched when not cached. Fails for a reply other than 200.
  engine::Future<std::string> getSingleFile(std::string link, std::map<std::string, std::string> headers);
  void removeFile(const std::string& link);
};

}  // namespace app
