/*
 * Sends a file to the bucket in two steps: it asks for a presigned address for a newly made object
 * path, then uploads the file to that address. The public function checks the file before this and
 * reports what goes wrong during it. Callers still get the exception and have to handle it, but
 * need not show a message of their own. All uploads share one network helper and one random
 * generator.
 */
#include "app/helpers/bucket_file_upload_helper.h"

#include <cctype>
#include <chrono>
#include <random>

#include "app/api/bucket_upload.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/firebase/chat_file_upload.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "fmt/format.h"

namespace app {

namespace {

NetworkHelper& repo() {
  static NetworkHelper network;
  return network;
}

std::string randomPart() {
  static std::mt19937_64 generator{std::random_device{}()};
  // Keeps the low 32 bits and pads them to eight hex digits, so 255 becomes "000000ff".
  return fmt::format("{:08x}", static_cast<std::uint32_t>(generator()));
}

// The parameters are taken by value because the coroutine goes on after its caller has moved on,
// when references could dangle.
engine::Future<std::string> upload(std::filesystem::path file, Mime kind, UploadOptions options) {
  models::Json body = models::Json::object();
  // Reads the file's name for its extension, so it has to come before `file` is moved into the
  // upload.
  body["filePath"] = BucketFileUploadHelper::objectPath(file, options.filePathPrefix);
  auto target = co_await repo().getFileUploadPathfromPresignedUrl(std::move(body));
  if (!target || !target->presignedUrl || target->presignedUrl->empty())
    throw std::runtime_error("No presigned upload address");
  std::string address = co_await uploadFileReporting(*target->presignedUrl, std::move(file), target->actualUrl.value_or(""),
                                                     contentTypeOf(kind), !options.privateAddress, std::move(options.onProgress));
  if (trimmed(address).empty()) throw std::runtime_error("No File Url Found");
  co_return address;
}

}  // namespace

engine::Future<std::string> BucketFileUploadHelper::uploadFile(engine::BuildContext& context, std::filesystem::path file,
                                                               Mime kind, UploadOptions options) {
  // The message goes through a sink that outlives the screen, which may close meanwhile.
  auto showMessage = UIHelper::messageSinkFor(context);
  // The refusal is thrown outside the try block below, so the student sees its reason without the
  // general message on top.
  if (auto refusal = refusalOf(file)) {
    dLog("Error while uploading file: " + *refusal);
    showMessage(*refusal);
    throw CustomException(*refusal);
  }
  try {
    // Awaiting inside the try block is what brings a failed upload to the handler.
    co_return co_await upload(std::move(file), kind, std::move(options));
  } catch (...) {
    dLog("Error while uploading file: " + errorText(std::current_exception()));
    showMessage("Encountered unexpected error. ");
    throw;
  }
}

engine::Future<std::string> BucketFileUploadHelper::uploadFile(engine::BuildContext& context, std::filesystem::path file,
                                                               Mime kind) {
  UploadOptions none;
  return uploadFile(context, std::move(file), kind, std::move(none));
}

std::string BucketFileUploadHelper::objectPath(const std::filesystem::path& file, const std::string& prefix) {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // With the prefix "docs/", the time 5000 and the file "a.pdf" this gives a path like
  // "docs/5000_000000ff.pdf". The prefix is joined as it is, so it has to bring its own slash, and
  // of the file's name only the extension is used.
  return fmt::format("{}{}_{}.{}", prefix, millis, randomPart(), extensionOf(file));
}

std::optional<std::string> BucketFileUploadHelper::refusalOf(const std::filesystem::path& file) {
  std::error_code error;
  // This overload reports an unreadable file through `error` and does not throw.
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  if (size == 0) return "The file is empty";
  const auto limit = maxUploadBytes();
  // A file of exactly the limit passes. The shift divides by 1,048,576 and drops the remainder, so
  // a limit of 5,242,880 bytes reads as 5 MB.
  if (size > limit) return fmt::format("The file is larger than {} MB, the most that can be uploaded", limit >> 20);
  return std::nullopt;
}

// "a.tar.gz" gives "gz", while "notes", "notes." and "a.b-c" give "bin".
std::string BucketFileUploadHelper::extensionOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "bin";
  const std::string extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > 10) return "bin";
  for (unsigned char c : extension)
    if (!std::isalnum(c)) return "bin";
  return extension;
}

void BucketFileUploadHelper::installAsChatUpload() {
  installChatFileUpload([](engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind) {
    // Every chat kind but image is sent as audio, so a new kind needs its own case here. No
    // options are given, so chat files get no prefix.
    return uploadFile(context, std::move(file), kind == ChatFileKind::image ? Mime::image : Mime::audio);
  });
}

}  // namespace app
