/*
 * Draws one download as a card and handles its taps: open, pause, resume and remove. The card
 * combines two sources: the task and record it was given, which decide its layout, and the
 * progress cubit, which supplies the moving percentage. When its state starts, it drops a failed
 * or undefined task and sends the current task list to the cubit. Pausing and resuming go to the
 * installed downloader and then reload both download lists, while opening and deleting are left to
 * download_actions.
 */
#include "app/screens/downloads/download_tile.h"

#include <algorithm>

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/downloads/download_actions.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "platform/download/downloader.h"

using namespace engine;

namespace app {

namespace {

using platform::DownloadTaskStatus;

// Cuts at the last dot only: "unit.1.mp4" becomes "unit.1", and a name without a dot is returned
// whole.
std::string withoutExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Reloads videos and PDFs alike, so the caller need not know which list the card is in. Neither
// result is waited for.
void reloadBoth(BuildContext& context) {
  context.read<DownloadedVideosCubit>().reloadDownloadedVideos().ignore();
  context.read<DownloadedPdfsCubit>().reloadDownloadedPdfs().ignore();
}

// The live progress of the card's task, from the progress cubit's list.
ViewRef liveProgress(const std::string& taskId) {
  // The cubit's list covers more than this card, so the builder looks for its own task id. It
  // shrinks to nothing when there is no update yet, when the id is not in the list, or when the
  // task is complete.
  return BlocBuilder<DownloadProgressCubit>([taskId](BuildContext&, const DownloadProgressState& state) -> ViewRef {
    const auto* update = std::get_if<DownloadProgressUpdate>(&state);
    if (!update) return SizedBox::shrink();
    for (const auto& task : update->tasks) {
      if (task.taskId != taskId || task.status == DownloadTaskStatus::complete) continue;
      // Progress is counted in percent while the bar takes a fraction: 40 is shown as "40%" and as
      // 0.4. Dividing by 100.0 keeps the fraction.
      return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                     .mainAxisSize = MainAxisSize::min,
                     .children = {Text(std::to_string(task.progress) + "%", {.style = TextStyle{.fontSize = 11}}), SizedBox({.height = 4}),
                                  SizedBox({.height = 5, .child = LinearProgressIndicator({.value = task.progress / 100.0})})}});
    }
    return SizedBox::shrink();
  });
}

class DownloadTileState final : public State<DownloadTile> {
 public:
  // Takes over the completed flag and clears out a download that cannot go on. The removals run in
  // the background; the card itself is still drawn from the data it was given.
  void initState() override {
    isCompleted = view().data.isCompleted;
    const auto& task = view().data.downloadTask;
    if (task.status == DownloadTaskStatus::failed || task.status == DownloadTaskStatus::undefined) {
      // The false keeps the file, as in openDownloadedContent; only the task is removed from the
      // downloader.
      if (auto downloader = platform::installedDownloader()) downloader->remove(task.taskId, false).ignore();
      const auto& record = view().data.downloadObject;
      if (record.type == "VIDEO")
        DownloadList().removeVideo(record.id).ignore();
      else
        DownloadList().removePdf(record.id).ignore();
    }
    loadCard();
  }

  // Fetches the tasks and passes them to the progress cubit, which liveProgress listens to. The
  // cubit is looked up before the wait, so the callback does not need the context.
  void loadCard() {
    auto& cubit = context().read<DownloadProgressCubit>();
    // The callback can run after the card is gone. It holds only a weak pointer to alive_, which
    // expires with the state object, and then it does nothing. A failed fetch is swallowed,
    // leaving the progress as it was.
    allDownloadTasks().then([&cubit, alive = std::weak_ptr<bool>(alive_)](DownloadTasks tasks) {
      if (!alive.expired()) cubit.updateDownloadProgress(std::move(tasks));
    }, [](std::exception_ptr) {});
  }

  ViewRef build(BuildContext& context) override {
    const auto& task = view().data.downloadTask;
    const auto& record = view().data.downloadObject;
    // The shorter side decides, so turning the device does not change the result: 800 by 1280
    // counts as a tablet either way round, 400 by 800 does not.
    const bool tablet = std::min(MediaQuery::of(context).size.width, MediaQuery::of(context).size.height) >= 599;
    const double width = MediaQuery::of(context).size.width;
    return GestureDetector({.onTap = [this] { onTap(); },
                            .child = Container({.margin = EdgeInsets::all(10),
                                                .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(5),
                                                                            .border = Border::all({.color = 0xFFE0E0E0, .width = 1.3})},
                                                .child = Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                                              .children = {SizedBox({.width = width * (tablet ? 5.0 / 12 : 0.4),
                                                                                     .child = thumbnail(task, record)}),
                                                                           SizedBox({.width = 10}),
                                                                           Expanded({.child = details(task, record)})}})})});
  }

  bool isCompleted = false;

 private:
  // Returns the bare picture for a completed download and for one without progress yet. In
  // between, a round button lies over it, which resumes a paused task and pauses one in a
  // different status.
  ViewRef thumbnail(const platform::DownloadTask& task, const models::DownloadObject& record) {
    // Both branches are converted to ViewRef because the conditional operator needs a common type
    // for the two different widgets.
    ViewRef picture = record.type == "VIDEO"
                          ? ViewRef(AspectRatio({.aspectRatio = 16.0 / 9.0, .child = Image::network(record.imageLink, {.fit = BoxFit::cover})}))
                          : ViewRef(Image::asset("assets/images/pdf.png", {.height = 80}));
    if (isCompleted || task.progress <= 0) return picture;
    const bool paused = task.status == DownloadTaskStatus::paused;
    ViewRef button = paused ? ViewRef(IconButton({.onPressed = [this] { resume(); }, .color = Colors::white, .child = Icon(Icons::playArrow)}))
                            : ViewRef(IconButton({.onPressed = [this] { pause(); },
                                                  .child = Image::asset("assets/images/pause.png", {.width = 24, .height = 24})}));
    return Stack({.alignment = Alignments::center,
                  .children = {picture, Container({.decoration = BoxDecoration{.color = 0xDD000000, .shape = BoxShape::circle},
                                                   .child = button})}});
  }

  // The rows below the title depend on the progress: at 0 there is a "Downloading" line with a
  // button to cancel, above 0 the live bar takes its place.
  ViewRef details(const platform::DownloadTask& task, const models::DownloadObject& record) {
    Views rows{Row({.crossAxisAlignment = CrossAxisAlignment::start,
                    .children = {Expanded({.child = Text(withoutExtension(task.filename),
                                                         {.style = TextStyle{.fontWeight = FontWeight::bold}, .maxLines = 2,
                                                          .overflow = TextOverflow::ellipsis})}),
                                 IconButton({.onPressed = [this] { askRemove(); },
                                             .child = Image::asset("assets/images/delete.png", {.width = 20, .height = 20})})}})};
    // The badge looks at the task's status, while the two progress rows below look at isCompleted,
    // so the two conditions are independent of each other.
    if (task.status == DownloadTaskStatus::complete)
      rows.push_back(Container({.padding = EdgeInsets::symmetric(8, 3),
                                .decoration = BoxDecoration{.color = 0xFFE8F5E9, .borderRadius = BorderRadius::circular(12)},
                                .child = Row({.mainAxisSize = MainAxisSize::min,
                                              .children = {Container({.width = 6, .height = 6,
                                                                      .decoration = BoxDecoration{.color = 0xFF2E7D32, .shape = BoxShape::circle}}),
                                                           SizedBox({.width = 6}),
                                                           Text("Downloaded", {.style = TextStyle{.color = 0xFF2E7D32, .fontSize = 12}})}})}));
    if (!isCompleted && task.progress == 0)
      rows.push_back(Row({.children = {Text("Downloading", {.style = TextStyle{.fontSize = 12}}),
                                       IconButton({.onPressed = [this, record, task] {
                                                     // Cancelling deletes at once, without the dialog.
                                                     // isZip is passed as false, so no unpacked folder is
                                                     // looked for.
                                                     download_actions::onDeleteDownloadButtonPressed(context(), record, task, false).ignore();
                                                   },
                                                   .iconSize = 16,
                                                   .child = Icon(Icons::close, {.size = 16})})}}));
    if (!isCompleted && task.progress > 0) rows.push_back(liveProgress(task.taskId));
    return Column({.crossAxisAlignment = CrossAxisAlignment::start, .mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
  }

  // Opens the content only when the task is complete; otherwise a message is shown and nothing is
  // opened, whatever the progress.
  void onTap() {
    const auto& task = view().data.downloadTask;
    if (task.status != DownloadTaskStatus::complete) {
      UIHelper::showMessage(context(), "Please wait while we complete your download.");
      return;
    }
    const auto& record = view().data.downloadObject;
    download_actions::openDownloadedContent(context(), record, record.isZip(), task, view().contentType).ignore();
  }

  void pause() {
    if (auto downloader = platform::installedDownloader()) downloader->pause(view().data.downloadTask.taskId).ignore();
    reloadBoth(context());
  }

  // Unlike pause(), this also fetches the tasks again, so that the progress cubit gets a fresh
  // list for the bar.
  void resume() {
    if (auto downloader = platform::installedDownloader()) downloader->resume(view().data.downloadTask.taskId).ignore();
    loadCard();
    reloadBoth(context());
  }

  void askRemove() {
    // The dialog gets copies of the task and record, so it does not depend on the card, which a
    // reload of the lists may replace while the question is open.
    auto task = view().data.downloadTask;
    auto record = view().data.downloadObject;
    const bool zip = record.isZip();
    showDialog(context(), {.builder = [task, record, zip](BuildContext&) -> ViewRef {
                 return std::make_shared<RemoveDownloadDialog>(task, record, zip);
               }}).ignore();
  }

  // Nobody reads the bool's value. What counts is the lifetime: this is the owning pointer, so the
  // weak copies in loadCard expire when the state is destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<StateBase> DownloadTile::createState() const { return std::make_unique<DownloadTileState>(); }

// Cancel only closes the dialog. Delete starts the removal and closes the dialog without waiting
// for it to finish.
ViewRef RemoveDownloadDialog::build(BuildContext& context) const {
  auto task = downloadTask;
  auto record = downloadObject;
  const bool zip = isZipDownload;
  return AlertDialog({.content = Text("Are you sure you want to remove this download?\n"),
                      .actions = {TextButton({.onPressed = [&context] { Navigator::of(context).pop(); }, .child = Text("Cancel")}),
                                  TextButton({.onPressed =
                                                  [&context, task, record, zip] {
                                                    // The navigator's own context is passed on and not
                                                    // the dialog's, because the dialog's goes away with
                                                    // the pop below while the removal may still be
                                                    // running.
                                                    NavigatorState& navigator = Navigator::of(context);
                                                    BuildContext& below = navigator.context();
                                                    download_actions::onDeleteDownloadButtonPressed(below, record, task, zip).ignore();
                                                    navigator.pop();
                                                  },
                                              .child = Text("Delete", {.style = TextStyle{.color = Colors::red}})})}});
}

}  // namespace app
