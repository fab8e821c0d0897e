#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/future.h"

namespace engine {
class BuildContext;
}

namespace app {

// The kinds of file a chat message carries.
enum class ChatFileKind { image, audio };

// Stores a chat message's file and gives its public address. The upload shows its own error
// message on `context` and fails with the real error. The presigned-upload helper installs
// itself here; until then every upload fails with ChatFileUploadUnavailable, so nothing is sent.
using ChatFileUpload =
    std::function<engine::Future<std::string>(engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind)>;

void installChatFileUpload(ChatFileUpload upload);
engine::Future<std::string> uploadChatFile(engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind);

class ChatFileUploadUnavailable : public std::runtime_error {
 public:
  ChatFileUploadUnavailable() : std::runtime_error("file upload is not available") {}
};

}  // namespace app
