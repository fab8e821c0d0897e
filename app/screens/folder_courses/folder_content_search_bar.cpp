/*
 * Draws the search field of a folder list and turns typing into bloc events. It stays without size
 * until the stored configuration switches it on. Typed text goes through a debouncer, while the
 * search key and the button search at once; emptying the field sends a refresh that brings the
 * plain list back. firstLevel decides which of the two blocs receives the events, so that bloc
 * must be reachable from this view's context.
 */
#include "app/screens/folder_courses/folder_content_search_bar.h"

#include "app/blocs/folder_content/folder_initial_content_bloc.h"
#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/helpers/debouncer.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr auto kSearchDelay = std::chrono::milliseconds(700);

class SearchBarState final : public State<FolderCourseContentBasedSearchBar> {
 public:
  void initState() override {
    storage::LocalRepo().getConfiguration().then(guarded([this](std::shared_ptr<const ConfigurationModel> configuration) {
      if (configuration && configuration->courseRemoteConfig.CONTENT_SEARCH_IN_FOLDER_COURSES == "1")
        setState([&] { enabled_ = true; });
    }), [](std::exception_ptr) {});
  }

  ViewRef build(BuildContext&) override {
    if (!enabled_) return SizedBox::shrink();
    // The caller's controller is used when there is one, and must then outlive this bar; own_
    // serves otherwise.
    auto* controller = view().controller ? view().controller : &own_;
    auto button = IconButton({.onPressed = [this, controller] {
                                // One button with two uses: with nothing reported it searches,
                                // otherwise it clears the field and restores the list. reported_
                                // is emptied by hand here so that the icon changes back.
                                if (reported_.empty()) {
                                  onSearchInitiated(controller->text());
                                } else if (!controller->text().empty()) {
                                  controller->clear();
                                  setState([&] { reported_.clear(); });
                                  resetSearch();
                                }
                              },
                              .tooltip = reported_.empty() ? "Search" : "Clear",
                              .child = Icon(reported_.empty() ? Icons::search : Icons::close)});
    return Container({.height = 50,
                      .margin = EdgeInsets::all(10),
                      .child = TextField({.key = ValueKey<std::string>("folder-content-search"),
                                          .controller = controller,
                                          .decoration = {.hintText = "Search", .suffixIcon = button},
                                          .textInputAction = TextInputAction::search,
                                          .onChanged = [this, controller](const std::string& text) { onChanged(text, *controller); },
                                          .onSubmitted = [this](const std::string& text) { onSearchInitiated(text); }})});
  }

 private:
  void onChanged(const std::string& text, TextEditingController& controller) {
    setState([&] { reported_ = text; });
    if (text.empty()) {
      // A search still waiting would otherwise replace the restored list shortly afterwards.
      debouncer_.cancel();
      resetSearch();
    } else if (controller.text().size() > 2) {
      // Typing "ab" starts no timer, "abc" does. The text is read when the timer fires and not
      // when it is set, so the search uses what the field holds by then.
      debouncer_.call(guarded([this, &controller] { onSearchInitiated(controller.text()); })).ignore();
    }
  }

  void onSearchInitiated(const std::string& text) {
    // Covers the button on an empty field, and a delayed search whose field was cleared in the
    // meantime.
    if (text.empty()) return;
    FolderQuery query{{"course_id", view().courseId}, {"parent_id", view().parentId}, {"start", "-1"}, {"search", text}};
    if (view().firstLevel)
      context().read<FolderInitialContentBloc>().add(FolderInitialContentSearch{std::move(query)});
    else
      context().read<SubFolderContentBloc>().add(FolderContentSearch{std::move(query)});
  }

  void resetSearch() {
    if (view().firstLevel)
      context().read<FolderInitialContentBloc>().add(RefreshFolderInitialContent{});
    else
      context().read<SubFolderContentBloc>().add(RefreshSubFolderContent{});
  }

  TextEditingController own_;
  Debouncer debouncer_{kSearchDelay};
  // The text last given to onChanged; it picks the button's icon, tooltip and action.
  std::string reported_;
  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<StateBase> FolderCourseContentBasedSearchBar::createState() const { return std::make_unique<SearchBarState>(); }

}  // namespace app
