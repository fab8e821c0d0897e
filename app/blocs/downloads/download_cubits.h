/*
 * Declares the cubits and states behind the downloads screens: the downloader's progress, the
 * downloaded videos and the downloaded PDFs. The video and PDF cubits have the same shape: a load
 * that passes through a loading state, and a reload that goes straight to the new list. Their
 * loaded states pair the app's own download records with the downloader's tasks, so a view gets
 * both from a single state. Each cubit has its own state type, so a change in one does not touch
 * the others.
 */
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/models/downloads/download_object.h"
#include "engine/bloc/bloc_base.h"
#include "engine/core/future.h"
#include "engine/core/lifetime.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

using CombinedDownloads = std::map<std::string, models::CombinedDownloadData>;
using DownloadTasks = std::vector<platform::DownloadTask>;

// ---- The downloader's progress, for the cards' bars.
struct DownloadProgressInitial {
  bool operator==(const DownloadProgressInitial&) const = default;
};
// Carries the whole task list it was given, not just the tasks that moved.
struct DownloadProgressUpdate {
  DownloadTasks tasks;
  bool operator==(const DownloadProgressUpdate&) const = default;
};
using DownloadProgressState = std::variant<DownloadProgressInitial, DownloadProgressUpdate>;

// Does not ask the downloader for anything itself: whoever has a task list hands it in.
class DownloadProgressCubit : public engine::Cubit<DownloadProgressState> {
 public:
  DownloadProgressCubit() : Cubit(DownloadProgressInitial{}) {}
  // The initial state first, so that the same list again still counts as a change.
  void updateDownloadProgress(DownloadTasks tasks);
};

// ---- The downloaded videos.
struct DownloadedVideosInitial {
  bool operator==(const DownloadedVideosInitial&) const = default;
};
struct VideosLoading {
  bool operator==(const VideosLoading&) const = default;
};
// Both halves come from the same run, the records first and the tasks right after. The map is
// ordered by its string key, and two states are equal only if all records and all tasks match.
struct VideosLoaded {
  CombinedDownloads downloads;
  DownloadTasks tasks;
  bool operator==(const VideosLoaded&) const = default;
};
struct VideosError {
  std::string message;
  bool operator==(const VideosError&) const = default;
};
using DownloadedVideosState = std::variant<DownloadedVideosInitial, VideosLoading, VideosLoaded, VideosError>;

// Load is for the first showing, reload for refreshing a list already on screen, since it does not
// go back to VideosLoading.
class DownloadedVideosCubit : public engine::Cubit<DownloadedVideosState> {
 public:
  DownloadedVideosCubit() : Cubit(DownloadedVideosInitial{}) {}
  // Added after the queries, not counted from the start, so it is the least time between
  // VideosLoading and VideosLoaded.
  static constexpr engine::Duration loadDelay = std::chrono::milliseconds(300);
  // Loading, then (after loadDelay) the joined list; a failure shows as VideosError.
  engine::Future<void> loadDownloadedVideos();
  // The joined list at once; failures reach the caller.
  engine::Future<void> reloadDownloadedVideos();

 private:
  // The bodies of the two public methods. Call the public ones, also from inside the class, so
  // that the work goes through lifetime_.
  engine::Future<void> loadDownloadedVideosNow();
  engine::Future<void> reloadDownloadedVideosNow();
  // As a member it is destroyed before the Cubit base, so it ends while the part that emit belongs
  // to still exists.
  engine::Lifetime lifetime_;
};

// ---- The downloaded PDFs.
struct DownloadedPdfsInitial {
  bool operator==(const DownloadedPdfsInitial&) const = default;
};
struct PdfsLoading {
  bool operator==(const PdfsLoading&) const = default;
};
// Built like VideosLoaded but a separate type, so the two lists can't be mixed up in a view.
struct PdfLoaded {
  CombinedDownloads downloads;
  DownloadTasks tasks;
  bool operator==(const PdfLoaded&) const = default;
};
struct PdfsError {
  std::string message;
  bool operator==(const PdfsError&) const = default;
};
using DownloadedPdfsState = std::variant<DownloadedPdfsInitial, PdfsLoading, PdfLoaded, PdfsError>;

// Differs from DownloadedVideosCubit in two ways that matter to callers: the wait is 500 ms
// instead of 300, and a failed load is both shown as a state and passed on through the future.
class DownloadedPdfsCubit : public engine::Cubit<DownloadedPdfsState> {
 public:
  DownloadedPdfsCubit() : Cubit(DownloadedPdfsInitial{}) {}
  static constexpr engine::Duration loadDelay = std::chrono::milliseconds(500);
  // Loading, then (after loadDelay) the joined list; a failure shows as PdfsError and is raised.
  engine::Future<void> loadDownloadedPdfs();
  // The joined list without PdfsLoading or the wait. A failure emits no PdfsError and reaches the
  // caller only.
  engine::Future<void> reloadDownloadedPdfs();

 private:
  engine::Future<void> loadDownloadedPdfsNow();
  engine::Future<void> reloadDownloadedPdfsNow();
  engine::Lifetime lifetime_;
};

// Two buckets of state that nothing changes in this edition.
struct CourseWiseDownloadInitial {
  bool operator==(const CourseWiseDownloadInitial&) const = default;
};
// Its state is a plain struct, not a variant. All its values are equal, so there is no second
// state it could move to.
class CourseWiseDownloadCubit : public engine::Cubit<CourseWiseDownloadInitial> {
 public:
  CourseWiseDownloadCubit() : Cubit(CourseWiseDownloadInitial{}) {}
};
struct DownloadTestInitial {
  bool operator==(const DownloadTestInitial&) const = default;
};
class DownloadTestCubit : public engine::Cubit<DownloadTestInitial> {
 public:
  DownloadTestCubit() : Cubit(DownloadTestInitial{}) {}
};

// All of the downloader's tasks, none without a downloader.
engine::Future<DownloadTasks> allDownloadTasks();

}  // namespace app

// Each line here has its INSTANTIATE partner in download_cubits.cpp. A new cubit needs its state
// type in a CUBIT line and its own type in a PROVIDER and a VIEWS line, in both files.
ENGINE_CUBIT_EXTERN(app::DownloadProgressState);
ENGINE_CUBIT_EXTERN(app::DownloadedVideosState);
ENGINE_CUBIT_EXTERN(app::DownloadedPdfsState);
ENGINE_CUBIT_EXTERN(app::CourseWiseDownloadInitial);
ENGINE_CUBIT_EXTERN(app::DownloadTestInitial);
ENGINE_BLOC_PROVIDER_EXTERN(app::DownloadProgressCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::DownloadProgressCubit);
ENGINE_BLOC_PROVIDER_EXTERN(app::DownloadedVideosCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::DownloadedVideosCubit);
ENGINE_BLOC_PROVIDER_EXTERN(app::DownloadedPdfsCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::DownloadedPdfsCubit);
ENGINE_BLOC_PROVIDER_EXTERN(app::CourseWiseDownloadCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::CourseWiseDownloadCubit);
ENGINE_BLOC_PROVIDER_EXTERN(app::DownloadTestCubit);
ENGINE_BLOC_VIEWS_EXTERN(app::DownloadTestCubit);
