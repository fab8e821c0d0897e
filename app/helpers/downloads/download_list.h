#pragma once

#include <map>
#include <string>

#include "app/models/downloads/download_object.h"
#include "engine/core/future.h"

namespace app {

// The stored download records: "downloadVideoList" and "downloadPdfList", each a JSON array.
// Every change reads the whole list, changes it and writes it back; changes of one list run
// one after another, so two overlapping ones cannot drop each other. A stored entry that cannot
// be read as a record is skipped by readers and written back untouched.
class DownloadList {
 public:
  // False when a stored video has the same id (nothing written).
  engine::Future<bool> downloadVideo(models::DownloadObject record);
  // Nothing happens when a stored PDF has the same link.
  engine::Future<void> downloadPdf(models::DownloadObject record);
  // Kind "VIDEO" looks among the videos, any other among the PDFs.
  engine::Future<bool> notAlreadyDownloaded(std::string id, std::string kind);
  // Drop every record with the id; fail when the list was never stored.
  engine::Future<void> removeVideo(std::string id);
  engine::Future<void> removePdf(std::string id);
  // By download link; a later record replaces an earlier one with the same link.
  engine::Future<std::map<std::string, models::DownloadObject>> getDownloadedVideosData();
  engine::Future<std::map<std::string, models::DownloadObject>> getDownloadedpdfData();

  // Completes when every change started so far has been written.
  static engine::Future<void> idle();
};

namespace downloads_card {
// Marks the stored twin (same link, in the list of the record's type) complete and copies a
// non-blank playlist path into it. Fails when the list or the twin is missing.
engine::Future<bool> updateLocalData(models::DownloadObject record);
}  // namespace downloads_card

}  // namespace app
