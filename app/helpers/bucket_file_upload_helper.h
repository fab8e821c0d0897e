#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/models/upload/mime.h"
#include "engine/core/future.h"
#include "platform/http/http_upload.h"

namespace engine {
class BuildContext;
}

namespace app {

struct UploadOptions {
  std::string filePathPrefix{};  // groups files: ends in "/" where given
  // The file is an identity document: its public address stays out of the log.
  bool privateAddress = false;
  // Told on the loop as a long file goes out.
  std::function<void(platform::HttpProgress)> onProgress{};
};

// Stores a file in the bucket through a presigned address and gives its public address; never
// an empty one. A file the bucket would not take (refusalOf) is refused before anything is sent,
// with its reason shown on `context`; any other failure is logged, shown as "Encountered
// unexpected error. " and passed on.
class BucketFileUploadHelper {
 public:
  static engine::Future<std::string> uploadFile(engine::BuildContext& context, std::filesystem::path file, Mime kind,
                                                UploadOptions options);
  static engine::Future<std::string> uploadFile(engine::BuildContext& context, std::filesystem::path file, Mime kind);

  // The bucket path of an upload: the prefix, the time in milliseconds, a random part against
  // two uploads of one millisecond, "." and the extension.
  static std::string objectPath(const std::filesystem::path& file, const std::string& prefix);
  // The part of the file's name after its last dot when it is 1 to 10 letters or digits, else
  // "bin": a name cannot put other characters into the bucket path.
  static std::string extensionOf(const std::filesystem::path& file);

  // Why the bucket would not take `file`, in the student's words: "The file is empty", or one
  // larger than maxUploadBytes (bucket_upload.h); none when it would (or when the file cannot be
  // read: the upload says so).
  static std::optional<std::string> refusalOf(const std::filesystem::path& file);

  // Makes the chat's file uploads go through this helper.
  static void installAsChatUpload();
};

}  // namespace app
