#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/models/downloads/download_object.h"
#include "engine/core/future.h"

namespace app {

struct CourseRemoteConfig;
namespace models {
struct AllCourseData;
}

// The kinds a file is exported as.
enum class DownloadContentType { others, pdf, video };
std::string toString(DownloadContentType type);  // "DownloadContentType.pdf", ...

// The folder for downloads; none in this edition, so no download is ever started. Tests
// give one.
std::optional<std::filesystem::path> getLocalDirectory();
void useLocalDirectory(std::optional<std::filesystem::path> directory);
// Storage needs no permission on the desktop.
engine::Future<void> getPermission();
// The last piece after "." of the link's last path segment ("" without a path).
std::string getExtensionFromUrl(const std::string& link);
// Downloaded files stay on disk at a sign-out.
void clearDownloads(bool clear);
// Where exports go: $XDG_DOCUMENTS_DIR, else ~/Documents.
std::filesystem::path documentsDirectory();
// A title as a file name: every character outside A-Z, a-z and 0-9 a blank, at most
// `maxFileNameLength` characters, so a name cannot leave its folder.
std::string fileNameFromTitle(const std::string& title);
inline constexpr std::size_t maxFileNameLength = 120;
// The folder of an unpacked stream: <directory>/quorvel/<id>; none for an id that is not made
// of A-Z, a-z, 0-9, "_" and "-", so nothing outside that folder is ever deleted.
std::optional<std::filesystem::path> quorvelFolder(const std::filesystem::path& directory, const std::string& id);

// What the joins do when they drop a record: reload the list of that type ("VIDEO" or "PDF").
using ReloadList = std::function<void(const std::string& type)>;

struct DownloadHelper {
  // Start a background download; answer the future file's path. Fail without a folder, and
  // when the downloader refuses the task (no record should then be made). A file whose size the
  // content item gives must arrive with that size, else it fails as damaged.
  static engine::Future<std::string> downloadVideo(std::string title, std::string link, std::optional<std::int64_t> size);
  static engine::Future<std::string> downloadVideo(std::string title, std::string link);
  static engine::Future<std::string> downloadPDF(std::string title, std::string link);
  static bool isVideoDownloadableEnable(const CourseRemoteConfig* courseConfig, const models::AllCourseData* course);

  // Task address → joined entry; tasks without a record, failed ones and ones marked failed are
  // removed on the way.
  static engine::Future<std::map<std::string, models::CombinedDownloadData>> createVideoListForBuild(ReloadList reload);
  static engine::Future<std::map<std::string, models::CombinedDownloadData>> createPdfListForBuild(ReloadList reload);
  static engine::Future<void> handleFailedDownloads(ReloadList reload, platform::DownloadTask task,
                                                    std::optional<models::DownloadObject> record, std::optional<bool> flag);
  // Unpacks a finished stream archive once and makes its playlist local; failures leave it for
  // the next build. Answers the record as it now is.
  static engine::Future<models::DownloadObject> handleQuorvelDownloads(models::DownloadObject record, platform::DownloadTask task,
                                                                       std::optional<bool> flag);

  // Writes the file into the documents folder; answers "Documents/<name><extension>".
  static engine::Future<std::string> exportToDevice(std::string title, DownloadContentType kind, std::optional<std::string> link,
                                                    std::string bytes = {});
};

struct QuorvelDownloadHelper {
  // Below version 5 (or no number) each segment line of the playlist points at the file of that
  // name beside the playlist.
  static void createLocalM3U8(const std::filesystem::path& playlist, const std::optional<std::string>& version);
};

inline constexpr const char* videoTaskQuery = "SELECT * FROM task WHERE open_file_from_notification =false AND url NOT LIKE '%.ts'";
inline constexpr const char* pdfTaskQuery = "SELECT * FROM task WHERE open_file_from_notification=true";

}  // namespace app
