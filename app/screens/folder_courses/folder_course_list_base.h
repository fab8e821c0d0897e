/*
 * Drives a course list screen through the shared FolderLevelCoursesBloc: a tagged request event
 * goes out, the bloc's answers come back through the consumer in `build`, and the matching ones
 * become cards, a notice or the loading view. A derived state must supply `request` and may
 * replace the card, the leading view or the reaction to a state. An override of `initState` or
 * `onOwnState` has to call the base version, or the first list is not requested or its topics are
 * not stored.
 */
#pragma once

#include <optional>
#include <string>

#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/purchased_course/purchased_course_event.h"
#include "app/screens/catalogue/course_rules.h"
#include "app/storage/store_keys.h"
#include "app/ui/state_views.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

namespace app::folder_courses {

// What the folder-level list screens share: each time the outer view is built it asks for its
// list under a fresh tag, shows only the states of that tag, and stores the topics of what it
// shows. `V` is the screen; `request` gives its event for a tag.
template <class V>
class CourseListState : public engine::State<V> {
 public:
  void initState() override { ask(); }
  void didUpdateView(const V&) override { ask(); }

  engine::ViewRef build(engine::BuildContext&) override {
    // Judges the incoming state alone; serving both listener and builder, it keeps another
    // screen's answers from storing topics or redrawing this list.
    auto mine = [this](const FolderLevelCoursesState&, const FolderLevelCoursesState& next) { return tagOf(next) == tag_; };
    return engine::BlocConsumer<FolderLevelCoursesBloc>(
        {.listener = [this](engine::BuildContext&, const FolderLevelCoursesState& state) { onOwnState(state); },
         .builder = [this](engine::BuildContext& context, const FolderLevelCoursesState& state) { return drawList(context, state); },
         .listenWhen = mine,
         .buildWhen = mine});
  }

 protected:
  virtual FolderLevelCoursesEvent request(CourseRequestTag tag) const = 0;
  virtual engine::ViewRef card(const models::AllCourseData& course) const {
    return std::make_shared<FolderLevelCourseTile>(course);
  }
  // A view above the cards; none by default.
  virtual engine::ViewRef leading() const { return nullptr; }

  virtual void onOwnState(const FolderLevelCoursesState& state) {
    const auto* loaded = std::get_if<FolderLevelCoursesLoaded>(&state);
    if (!loaded) return;
    std::vector<std::string> topics;
    for (const auto& course : loaded->courses) topics.push_back(catalogue::courseTopic(course));
    topics_.addAll(topics, storage::keys::kAllCoursesSlugsList);
  }

  void sendOwn(FolderLevelCoursesEvent event) {
    // `ask` runs while the view is being set up or updated, so the event waits until the frame is
    // done.
    this->addPostFrameCallback([this, event = std::move(event)] { this->context().template read<FolderLevelCoursesBloc>().add(event); });
  }

  CourseRequestTag tag_;

 private:
  void ask() {
    // The tag changes before the event is built, so answers to the previous request stop matching
    // at once.
    tag_ = nextCourseRequestTag();
    sendOwn(request(tag_));
  }

  engine::ViewRef drawList(engine::BuildContext&, const FolderLevelCoursesState& state) {
    // Checked again because the state handed in may belong to another request; it then falls
    // through to the loading view.
    if (tagOf(state) == tag_) {
      if (const auto* loaded = std::get_if<FolderLevelCoursesLoaded>(&state)) {
        engine::Views cards;
        if (auto first = leading()) cards.push_back(first);
        for (const auto& course : loaded->courses) cards.push_back(card(course));
        return engine::ListView(std::move(cards), {.padding = engine::EdgeInsets::only(8, 0, 0, 0)});
      }
      if (std::holds_alternative<FolderLevelCoursesNoData>(state)) return NoData({.message = " No Courses available "});
      // Retrying goes through `ask` and so gets a new tag.
      if (std::holds_alternative<FolderLevelCoursesError>(state)) return UIHelper::commonErrorMessage(this->guarded([this] { ask(); }));
    }
    // Also reached by an own state with no branch above, such as ParentFolderLevelCoursesNoData.
    return Loading();
  }

  catalogue::TopicSet topics_;
};

}  // namespace app::folder_courses
