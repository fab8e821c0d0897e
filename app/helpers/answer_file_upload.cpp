/*
 * Puts a JSON text into a file in the temporary folder on a worker, then hands that file to the
 * bucket upload and passes its address on. The upload starts only after the write has been
 * awaited, so it reads a complete file.
 */
#include "app/helpers/answer_file_upload.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/helpers/bucket_file_upload_helper.h"
#include "engine/core/worker_pool.h"

namespace app {

std::string answerFileStamp() {
  using namespace std::chrono;
  return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

engine::Future<std::string> uploadJsonAnswerFile(engine::BuildContext& context, std::string text, std::string stamp,
                                                 std::string prefix) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (stamp + ".json");
  auto writing = engine::runOnWorker([file, text = std::move(text)] {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a write that fails only then, as on a full disk, still
    // shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("Could not write " + file.string());
  });
  co_await std::move(writing);
  UploadOptions options{.filePathPrefix = std::move(prefix)};
  auto uploading = BucketFileUploadHelper::uploadFile(context, file, Mime::json, std::move(options));
  co_return co_await std::move(uploading);
}

}  // namespace app
