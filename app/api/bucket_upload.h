#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/future.h"
#include "platform/http/http_upload.h"

// What an upload to the back-end's bucket needs besides NetworkHelper::uploadFile.
namespace app {

// The largest file the bucket takes: the settings file's "maxUploadMegabytes" (100 when absent).
std::uint64_t maxUploadBytes();
void setMaxUploadBytes(std::uint64_t bytes);

// NetworkHelper::uploadFile, telling `onProgress` on the loop as a long file goes out
// (platform::sendFile).
engine::Future<std::string> uploadFileReporting(std::string presignedUrl, std::filesystem::path file, std::string actualUrl,
                                                std::string contentType, bool logAddress,
                                                std::function<void(platform::HttpProgress)> onProgress);

}  // namespace app
