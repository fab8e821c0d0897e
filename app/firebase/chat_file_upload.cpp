/*
 * Keeps one upload function for the whole process and forwards chat files to it.
 */
#include "app/firebase/chat_file_upload.h"

namespace app {
namespace {

ChatFileUpload& installed() {
  // Starts empty, which the test in uploadChatFile reads as nothing installed yet.
  static ChatFileUpload upload;
  return upload;
}

}  // namespace

void installChatFileUpload(ChatFileUpload upload) { installed() = std::move(upload); }

engine::Future<std::string> uploadChatFile(engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind) {
  if (!installed())
    return engine::Future<std::string>::failed(std::make_exception_ptr(ChatFileUploadUnavailable()));
  return installed()(context, std::move(file), kind);
}

}  // namespace app
