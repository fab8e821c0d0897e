/*
 * Starts background downloads and writes exported files to the documents folder. The download
 * methods build a file name from the title, find the Referer and the local folder, and meet in
 * enqueue, which hands the transfer to the installed downloader. The local folder is shared state
 * that has to be set through useLocalDirectory first, or downloads throw. Exports do not use that
 * folder or the downloader: they fetch the content into memory if needed and write it themselves.
 */
#include "app/helpers/downloads/download_helper.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/config/default_config.h"
#include "app/config/edition_settings.h"
#include "app/helpers/empty_tests.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "platform/download/downloader.h"
#include "platform/http/http_client.h"
#include "platform/text/uri_text.h"

namespace app {

using engine::Future;
namespace fs = std::filesystem;

namespace {

// The one stored folder behind getLocalDirectory and useLocalDirectory; it is empty until the
// latter sets it.
std::optional<fs::path>& localDirectory() {
  static std::optional<fs::path> directory;
  return directory;
}

fs::path requireDirectory() {
  auto directory = getLocalDirectory();
  if (!directory) throw std::runtime_error("No folder for downloads on this device");
  return *directory;
}

// The Referer of downloads: the stored configuration's, else the edition's default.
Future<std::string> downloadReferer() {
  std::shared_ptr<const ConfigurationModel> configuration;
  try {
    configuration = co_await storage::LocalRepo().getConfiguration();
  } catch (...) {
  }
  if (configuration && configuration->basicRemoteConfig.PLAYER_REFERAL_CODE)
    co_return *configuration->basicRemoteConfig.PLAYER_REFERAL_CODE;
  co_return EditionSettings::current().defaultPlayerReferer;
}

// Completes once the downloader has accepted the request, not when the file is there; the returned
// path is where the file is asked to go.
Future<std::string> enqueue(std::string link, std::string referer, fs::path directory, std::string fileName, bool pdf,
                            std::optional<std::int64_t> size) {
  auto downloader = platform::installedDownloader();
  if (!downloader) throw std::runtime_error("Downloads are not available");
  platform::DownloadRequest request;
  request.url = link;
  request.headers = {{"Referer", std::move(referer)}};
  request.savedDir = directory;
  request.fileName = fileName;
  request.showNotification = true;
  request.openFileFromNotification = pdf;
  // A size of zero or less says nothing useful, so it is left out rather than passed on as the
  // expected size.
  if (size && *size > 0) request.expectedSize = size;
  auto taskId = co_await downloader->enqueue(std::move(request));
  if (!taskId) throw std::runtime_error("The download could not be started");
  co_return (directory / fileName).string();
}

std::string withExtension(const std::string& name, const std::string& extension) {
  return extension.empty() ? name : name + "." + extension;
}

}  // namespace

std::string toString(DownloadContentType type) {
  switch (type) {
    case DownloadContentType::others: return "DownloadContentType.others";
    case DownloadContentType::pdf: return "DownloadContentType.pdf";
    case DownloadContentType::video: return "DownloadContentType.video";
  }
  return {};
}

std::optional<fs::path> getLocalDirectory() { return localDirectory(); }
void useLocalDirectory(std::optional<fs::path> directory) { localDirectory() = std::move(directory); }

Future<void> getPermission() { co_return; }

// Works on the path alone, so a query does not count. A path of /a/clip.mp4 gives "mp4", /a/clip
// has no dot and gives "clip", and a trailing slash or an unreadable link gives an empty text.
std::string getExtensionFromUrl(const std::string& link) {
  std::string path;
  try {
    path = platform::parseUri(link).path;
  } catch (...) {
    return {};
  }
  const auto slash = path.find_last_of('/');
  const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = segment.find_last_of('.');
  return dot == std::string::npos ? segment : segment.substr(dot + 1);
}

void clearDownloads(bool) {}

fs::path documentsDirectory() {
  // A variable that is set but empty counts as unset; without HOME the folder lies under the
  // current directory.
  if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents) return documents;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / "Documents";
}

// Works byte by byte: each byte that is no ASCII letter or digit becomes a space, so "Unit 1:
// Heat" gets two spaces before "Heat" and a two-byte letter becomes two spaces. The length limit
// does not cover the extension, which callers add later.
std::string fileNameFromTitle(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (name.size() == maxFileNameLength) break;
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    name.push_back(plain ? c : ' ');
  }
  return name;
}

// Ids with other characters are refused, not rewritten. Without slashes and dots the id stays a
// single folder name under "quorvel".
std::optional<fs::path> quorvelFolder(const fs::path& directory, const std::string& id) {
  if (id.empty()) return std::nullopt;
  for (char c : id) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) return std::nullopt;
  }
  return directory / "quorvel" / id;
}

Future<std::string> DownloadHelper::downloadVideo(std::string title, std::string link, std::optional<std::int64_t> size) {
  std::string referer = co_await downloadReferer();
  co_await getPermission();
  const fs::path directory = requireDirectory();
  // The extension has to be read before the link is moved into enqueue.
  std::string fileName = withExtension(fileNameFromTitle(title), getExtensionFromUrl(link));
  co_return co_await enqueue(std::move(link), std::move(referer), directory, std::move(fileName), false, size);
}

Future<std::string> DownloadHelper::downloadVideo(std::string title, std::string link) {
  return downloadVideo(std::move(title), std::move(link), std::nullopt);
}

Future<std::string> DownloadHelper::downloadPDF(std::string title, std::string link) {
  co_await getPermission();
  std::string fileName = fileNameFromTitle(title) + ".pdf";
  const fs::path directory = requireDirectory();
  std::string referer = co_await downloadReferer();
  co_return co_await enqueue(std::move(link), std::move(referer), directory, std::move(fileName), true, std::nullopt);
}

// The course configuration can only take the permission away: "1" there wins over the course's own
// flag. Without a configuration the course decides, and without a course the answer is no.
bool DownloadHelper::isVideoDownloadableEnable(const CourseRemoteConfig* courseConfig, const models::AllCourseData* course) {
  if (courseConfig && courseConfig->REMOVE_VIDEO_DOWNLOAD == "1") return false;
  return course && models::asText(course->enableDownload.json()) == "1";
}

// Given bytes win over the link, which is fetched only when the bytes are empty.
Future<std::string> DownloadHelper::exportToDevice(std::string title, DownloadContentType kind, std::optional<std::string> link,
                                                   std::string bytes) {
  const std::string fileName = fileNameFromTitle(title);
  const fs::path directory = documentsDirectory();
  std::string extension;
  switch (kind) {
    case DownloadContentType::pdf: extension = ".pdf"; break;
    case DownloadContentType::video: extension = ".mp4"; break;
    case DownloadContentType::others:
      // The link is needed here even when bytes are given, because the extension comes from it.
      if (UIHelper::isStringNOE(link)) throw std::runtime_error("Invalid content type for export");
      extension = "." + getExtensionFromUrl(*link);
      break;
  }
  const fs::path target = directory / (fileName + extension);
  co_await getPermission();
  std::string content = std::move(bytes);
  if (!UIHelper::isStringNOE(link) && content.empty()) {
    platform::HttpRequest request;
    request.url = *link;
    for (auto& [name, value] : DefaultConfig::getRefererHeader()) request.headers.emplace_back(name, value);
    // Allows a body of up to 2 GiB (2 x 1,073,741,824 bytes), which is held in memory until it is
    // written.
    request.limits = platform::HttpLimits{.maxBodyBytes = 2ull << 30};
    platform::HttpResponse response;
    try {
      response = co_await platform::HttpClient::shared().send(std::move(request));
    } catch (const platform::HttpError& error) {
      // A refused status gets the same message as a status other than 200 below; other transport
      // errors keep their own.
      if (error.kind() == platform::HttpErrorKind::Status) throw std::runtime_error("Error while exporting");
      throw;
    }
    if (response.status != 200) throw std::runtime_error("Error while exporting");
    content = std::move(response.body);
  }
  fs::create_directories(directory);
  // Written beside the target and moved over it, so a failed write leaves an older file whole.
  const fs::path partial = target.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // The flush brings write errors to light before the rename, and a file that could not be
    // opened fails here too. The block then closes the stream before the file is moved.
    if (!out.flush()) throw std::runtime_error("The file could not be written");
  }
  fs::rename(partial, target);
  co_return "Documents/" + fileName + extension;
}

}  // namespace app
