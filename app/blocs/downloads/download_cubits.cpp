/*
 * Fills the cubits of the downloads screens from two sources: the lists DownloadHelper builds and
 * the task records of the platform downloader. The public load and reload methods pass through
 * lifetime_ to a private coroutine, which awaits the list, then the tasks, and emits both in one
 * state. The list is given a callback that starts a reload, so a change reported through it leads
 * to a fresh state.
 */
#include "app/blocs/downloads/download_cubits.h"

#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/error_text.h"
#include "platform/download/downloader.h"

namespace app {

using engine::Future;

Future<DownloadTasks> allDownloadTasks() {
  auto downloader = platform::installedDownloader();
  // With no downloader installed the answer is an empty list, not an error.
  if (!downloader) co_return DownloadTasks{};
  co_return co_await downloader->loadTasks();
}

namespace {

// Takes a plain pointer and does not copy the text, so the query must stay valid until the call is
// done.
Future<DownloadTasks> tasksOf(const char* query) {
  auto downloader = platform::installedDownloader();
  if (!downloader) co_return DownloadTasks{};
  co_return co_await downloader->loadTasksWithRawQuery(query);
}

}  // namespace

void DownloadProgressCubit::updateDownloadProgress(DownloadTasks tasks) {
  // Passing list A twice gives Initial, Update(A), Initial, Update(A); without this line the
  // second Update(A) would equal the state before it.
  emit(DownloadProgressInitial{});
  emit(DownloadProgressUpdate{std::move(tasks)});
}

Future<void> DownloadedVideosCubit::loadDownloadedVideos() {
  return lifetime_.run([this] { return loadDownloadedVideosNow(); });
}

Future<void> DownloadedVideosCubit::loadDownloadedVideosNow() {
  emit(VideosLoading{});
  try {
    // The reload's future is ignored, so its failure does not reach this method or become
    // VideosError.
    auto downloads = co_await DownloadHelper::createVideoListForBuild([this](const std::string&) { reloadDownloadedVideos().ignore(); });
    auto tasks = co_await tasksOf(videoTaskQuery);
    // The wait comes on top of the queries: if they take 120 ms, the list shows after about 420
    // ms. A failure skips it and shows at once.
    co_await engine::delay(loadDelay);
    emit(VideosLoaded{std::move(downloads), std::move(tasks)});
  } catch (...) {
    emit(VideosError{errorText(std::current_exception())});
  }
}

Future<void> DownloadedVideosCubit::reloadDownloadedVideos() {
  return lifetime_.run([this] { return reloadDownloadedVideosNow(); });
}

// Emits no VideosLoading and catches nothing: the state on show stays until the new list is ready,
// and also when an await throws.
Future<void> DownloadedVideosCubit::reloadDownloadedVideosNow() {
  auto downloads = co_await DownloadHelper::createVideoListForBuild([this](const std::string&) { reloadDownloadedVideos().ignore(); });
  auto tasks = co_await tasksOf(videoTaskQuery);
  emit(VideosLoaded{std::move(downloads), std::move(tasks)});
}

Future<void> DownloadedPdfsCubit::loadDownloadedPdfs() {
  return lifetime_.run([this] { return loadDownloadedPdfsNow(); });
}

Future<void> DownloadedPdfsCubit::loadDownloadedPdfsNow() {
  emit(PdfsLoading{});
  try {
    auto downloads = co_await DownloadHelper::createPdfListForBuild([this](const std::string&) { reloadDownloadedPdfs().ignore(); });
    auto tasks = co_await tasksOf(pdfTaskQuery);
    co_await engine::delay(loadDelay);
    emit(PdfLoaded{std::move(downloads), std::move(tasks)});
  } catch (...) {
    emit(PdfsError{errorText(std::current_exception())});
    // Rethrown after the emit, so the screen has its message and the caller's future fails too; a
    // caller that awaits it must be ready for that.
    throw;
  }
}

Future<void> DownloadedPdfsCubit::reloadDownloadedPdfs() {
  return lifetime_.run([this] { return reloadDownloadedPdfsNow(); });
}

Future<void> DownloadedPdfsCubit::reloadDownloadedPdfsNow() {
  auto downloads = co_await DownloadHelper::createPdfListForBuild([this](const std::string&) { reloadDownloadedPdfs().ignore(); });
  auto tasks = co_await tasksOf(pdfTaskQuery);
  emit(PdfLoaded{std::move(downloads), std::move(tasks)});
}

}  // namespace app

// The cubit lines take the state type, the provider and views lines the cubit type; they match the
// EXTERN lines in the header.
ENGINE_CUBIT_INSTANTIATE(app::DownloadProgressState);
ENGINE_CUBIT_INSTANTIATE(app::DownloadedVideosState);
ENGINE_CUBIT_INSTANTIATE(app::DownloadedPdfsState);
ENGINE_CUBIT_INSTANTIATE(app::CourseWiseDownloadInitial);
ENGINE_CUBIT_INSTANTIATE(app::DownloadTestInitial);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DownloadProgressCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DownloadProgressCubit);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DownloadedVideosCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DownloadedVideosCubit);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DownloadedPdfsCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DownloadedPdfsCubit);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CourseWiseDownloadCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CourseWiseDownloadCubit);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DownloadTestCubit);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DownloadTestCubit);
