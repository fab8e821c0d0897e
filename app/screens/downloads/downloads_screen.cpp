/*
 * Builds the downloads page. Thin outer views pass a tab and a title inward until the content
 * state chooses between a lone video list and two tabs. The video and PDF lists each ask their own
 * cubit to load when they are created, then redraw from that cubit's states and turn loaded tasks
 * into tiles. Other code reaches the same cubits through the port at the end, once it has been
 * installed.
 */
#include "app/screens/downloads/downloads_screen.h"

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/empty_tests.h"
#include "app/screens/downloads/download_tile.h"
#include "app/screens/home/download_port.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Braced initializers run left to right, so the layout copies title before the scaffold's last
// member moves it; the other order would hand the tabs a moved-from string. An index outside the
// two tabs is clamped: -1 opens Videos, 5 opens PDFs.
ViewRef tabs(std::string title, int index) {
  return CustomScaffold(
      {.body = TabLayout({.title = title,
                          .tabs = {{"Videos", std::make_shared<DownloadedVideos>(false, std::nullopt)}, {"PDFs", std::make_shared<DownloadedPdf>()}},
                          .initialIndex = std::clamp(index, 0, 1)}),
       .backgroundColor = Colors::white,
       .title = std::move(title)});
}

class DownloadsContentScreenState final : public State<DownloadsContentScreen> {
 public:
  void initState() override {
    storage::LocalRepo().isPDFInDownload().then(
        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<std::string> value) {
          // The result may arrive after this state is destroyed. alive_ dies with the state, so it
          // is checked before mounted(), which touches the object.
          if (alive.expired() || !mounted()) return;
          // A missing setting is still stored as a value, which marks the read as finished;
          // nullopt is left to mean "not read yet" or "read failed".
          setState([&] { pdfInDownload_ = value.value_or(""); });
        },
        [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext&) override {
    // True only after the setting has been read as "0"; until then the tabs are shown.
    if (pdfInDownload_ == "0") return std::make_shared<DownloadedVideos>(true, view().title);
    // The caller's title appears once the read has finished. Before that, or after a failed read,
    // the heading is "Downloads".
    return tabs(pdfInDownload_ ? view().title : "Downloads", view().tabIndex);
  }

 private:
  std::optional<std::string> pdfInDownload_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Makes one tile per task, in the order of tasks. The record is looked up by the task's url, so
// two tasks with the same url give two tiles with copies of one record.
ViewRef tileList(const CombinedDownloads& downloads, const DownloadTasks& tasks, DownloadContentType type) {
  Views cards;
  for (const auto& task : tasks) {
    auto found = downloads.find(task.url);
    if (found == downloads.end()) continue;  // its record is gone; nothing to show
    auto card = std::make_shared<DownloadTile>(found->second, type);
    // Keyed by task, not position, so a tile's state stays with its download when another one is
    // removed from the list.
    card->key = ValueKey(task.taskId);
    cards.push_back(card);
  }
  return ListView({.children = std::move(cards)});
}

class DownloadedVideosView final : public State<DownloadedVideos> {
 public:
  void initState() override { context().read<DownloadedVideosCubit>().loadDownloadedVideos().ignore(); }
  ViewRef build(BuildContext&) override {
    Views column;
    // This check must also catch a missing heading, which the tabs pass, because the branch
    // dereferences it.
    if (!UIHelper::isStringNOE(view().heading)) {
      column.push_back(Text(*view().heading, {.style = TextStyle{.fontSize = 22, .fontWeight = FontWeight::bold}}));
      column.push_back(SizedBox({.height = 20}));
    }
    column.push_back(Expanded({.child = BlocBuilder<DownloadedVideosCubit>([](BuildContext&, const DownloadedVideosState& state) -> ViewRef {
      if (std::holds_alternative<VideosLoading>(state)) return std::make_shared<Loading>();
      if (const auto* error = std::get_if<VideosError>(&state)) return Center(Text(error->message));
      if (const auto* loaded = std::get_if<VideosLoaded>(&state)) {
        if (loaded->tasks.empty()) return std::make_shared<NoData>(NoDataOptions{.message = "You have no videos downloaded at the moment"});
        return tileList(loaded->downloads, loaded->tasks, DownloadContentType::video);
      }
      // Any state not handled above draws nothing.
      return SizedBox::shrink();
    })}));
    return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)}),
                           .showAppBar = view().showAppBar,
                           .backgroundColor = Colors::white});
  }
};

class DownloadedPdfView final : public State<DownloadedPdf> {
 public:
  void initState() override {
    // A failed load is swallowed here; the view shows an error only when the cubit emits
    // PdfsError.
    context().read<DownloadedPdfsCubit>().loadDownloadedPdfs().then([] {}, [](std::exception_ptr) {});
  }
  ViewRef build(BuildContext&) override {
    return Container({.color = Colors::white,
                      .child = BlocBuilder<DownloadedPdfsCubit>([](BuildContext&, const DownloadedPdfsState& state) -> ViewRef {
                        if (std::holds_alternative<PdfsLoading>(state)) return std::make_shared<Loading>();
                        if (const auto* error = std::get_if<PdfsError>(&state)) return Center(Text(error->message));
                        if (const auto* loaded = std::get_if<PdfLoaded>(&state)) {
                          if (loaded->tasks.empty())
                            return std::make_shared<NoData>(NoDataOptions{.message = "You have no PDFs downloaded at the moment"});
                          return tileList(loaded->downloads, loaded->tasks, DownloadContentType::pdf);
                        }
                        return SizedBox::shrink();
                      })});
  }
};

// Holds no state of its own: each call finds the cubits through the caller's context, which must
// therefore sit below their providers.
class DownloadListsPort final : public DownloadLists {
 public:
  void reloadDownloadedLists(BuildContext& context) override {
    context.read<DownloadedVideosCubit>().reloadDownloadedVideos().then([] {}, [](std::exception_ptr) {});
    context.read<DownloadedPdfsCubit>().reloadDownloadedPdfs().then([] {}, [](std::exception_ptr) {});
  }
  void loadDownloadedLists(BuildContext& context) override {
    context.read<DownloadedVideosCubit>().loadDownloadedVideos().ignore();
    context.read<DownloadedPdfsCubit>().loadDownloadedPdfs().then([] {}, [](std::exception_ptr) {});
  }
  void updateDownloadProgress(BuildContext& context, std::vector<platform::DownloadTask> tasks) override {
    // Progress goes to a cubit of its own, so a progress update does not pass through the list
    // cubits and rebuild the lists.
    context.read<DownloadProgressCubit>().updateDownloadProgress(std::move(tasks));
  }
};

}  // namespace

ViewRef DownloadsScreen::build(BuildContext&) const { return std::make_shared<Downloads>(tabIndex, bucket, std::nullopt); }

// DownloadsScreen passes no title, so it ends up here with "Downloads". The bucket stops at this
// point; only the tab and title go further.
ViewRef Downloads::build(BuildContext&) const {
  return std::make_shared<DownloadsContentScreen>(tabIndex, title.value_or("Downloads"));
}

std::unique_ptr<StateBase> DownloadsContentScreen::createState() const { return std::make_unique<DownloadsContentScreenState>(); }
std::unique_ptr<StateBase> DownloadedVideos::createState() const { return std::make_unique<DownloadedVideosView>(); }
std::unique_ptr<StateBase> DownloadedPdf::createState() const { return std::make_unique<DownloadedPdfView>(); }

void installDownloadListsPort() { installDownloadLists(std::make_shared<DownloadListsPort>()); }

}  // namespace app
