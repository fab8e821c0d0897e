/*
 * Draws an exam's recorded free classes as three pages that open one from another: subjects, the
 * chosen subject's chapters, then the chosen chapter's classes. Each page makes its own bloc,
 * sends it a load event at once, and redraws from the state the bloc reports: an error with a
 * retry, an empty message, loading, the loaded list, or Offline for whatever state is left. The
 * ids picked on the way down travel as constructor arguments, so a page can load and retry without
 * asking the one before it. In the last list each item becomes a PDF row or a video card, and the
 * card chooses its player when tapped.
 */
#include "app/screens/free_courses/free_course_subject.h"

#include "app/api/security.h"
#include "app/blocs/free_course_subject/free_course_subject_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/ui/screen_context.h"
#include "app/helpers/youtube_links.h"
#include "app/models/json.h"
#include "app/screens/catalogue/course_views.h"
#include "app/screens/free_courses/free_class_openers.h"
#include "app/screens/free_courses/free_course_card_parts.h"
#include "app/screens/purchased_course/course_tree_cards.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/screens/video_player/player_targets.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// A page's own FreeCourseSubjectBloc, loading `first` as soon as it is made.
template <class Event>
ViewRef withSubjectBloc(Event first, ViewRef child) {
  // The event type is a template parameter so that the chapter page and the class page can share
  // this, each with its own load event. The event is captured by value because the closure may run
  // after this function has returned.
  return BlocProvider<FreeCourseSubjectBloc>({.create =
                                                  [first](BuildContext&) {
                                                    auto bloc = std::make_shared<FreeCourseSubjectBloc>(NetworkHelper());
                                                    bloc->add(first);
                                                    return bloc;
                                                  },
                                              .child = std::move(child)});
}

// Only a materialType of exactly "PDF" gives a PDF row; an empty type or "pdf" in small letters
// falls to the video card.
ViewRef recordedRowOf(const models::FreeCourseRecordedData& item) {
  if (item.materialType != "PDF") return FreeCourseRecordedCard(item);
  // The PDF card is built from the purchased courses' record type, so the item is converted by way
  // of its JSON. The fields that toJson() writes therefore have to stay in step with what
  // fromFreeCourseRecordedData() reads. The flags mark the record as free and not bought.
  RecordedCardOptions options{.item = models::CourseRecordData::fromFreeCourseRecordedData(item.toJson()),
                              .isPurchased = false,
                              .isFree = true,
                              .hasCourse = false};
  return CourseRecordedPDFCard(std::move(options));
}

}  // namespace

ViewRef FreeCourseSubject::build(BuildContext& context) const {
  const bool tablet = UIHelper::isTabletScreen(context);
  // The closures below hold a copy of the exam and not this view, so they do not depend on how
  // long the view lives.
  auto exam = this->exam;
  auto body = BlocBuilder<FreeCoursesBloc>([exam, tablet](BuildContext& context, const FreeCoursesState& state) -> ViewRef {
    if (std::holds_alternative<NoFreeCoursesSubject>(state)) return NoData({.message = "No Recorded Data"});
    // The initial state counts as loading, since it can be drawn before the first event has been
    // handled; without this test the page would start on Offline.
    if (std::holds_alternative<FreeCoursesSubjectLoading>(state) || std::holds_alternative<FreeCoursesInitial>(state))
      return Loading();
    if (const auto* error = std::get_if<FreeCoursesError>(&state))
      return catalogue::errorMessage(error->message, [bloc = &context.read<FreeCoursesBloc>(), examId = exam.id] {
        // A retry sends the same event as the first load. The closure holds a plain pointer to the
        // bloc, so it must not be run once the provider has let the bloc go.
        bloc->add(LoadFreeCourseSubject{examId});
      });
    const auto* loaded = std::get_if<FreeCoursesSubjectLoaded>(&state);
    // FreeCoursesState also carries the exam list's states, and any of those would end here too.
    // This page's bloc is only sent LoadFreeCourseSubject.
    if (!loaded) return Offline();
    Views tiles;
    for (const auto& subject : loaded->list)
      tiles.push_back(SubjectCard(subject.subjectlogo, subject.subjectname, [&context, subject, examId = exam.id] {
        // The subject is copied into the tap closure because the loop variable refers into the
        // state's list, which a later state may replace.
        moveTo(context, std::make_shared<FreeCourseTopic>(subject, examId));
      }));
    return GridView({.maxCrossAxisExtent = 250, .childAspectRatio = tablet ? 1.0 : 0.9, .mainAxisSpacing = 10,
                     .crossAxisSpacing = 10},
                    std::move(tiles), {.padding = EdgeInsets::all(5), .physics = ScrollPhysics::bouncing});
  });
  // A bloc made here keeps the subject states apart from those of a FreeCoursesBloc higher up,
  // which uses the same state type for the exam list.
  return BlocProvider<FreeCoursesBloc>({.create =
                                            [examId = exam.id](BuildContext&) {
                                              auto bloc = std::make_shared<FreeCoursesBloc>(NetworkHelper());
                                              bloc->add(LoadFreeCourseSubject{examId});
                                              return bloc;
                                            },
                                        .child = body});
}

// Lists the chapters of one subject. The load needs both the exam id and the subject id, and both
// are handed on with the chosen chapter because the next page's load needs all three.
ViewRef FreeCourseTopic::build(BuildContext&) const {
  auto examId = this->examId;
  auto subjectId = subject.subjectid;
  auto body = BlocBuilder<FreeCourseSubjectBloc>(
      [examId, subjectId](BuildContext& context, const FreeCourseSubjectState& state) -> ViewRef {
        if (const auto* error = std::get_if<FreeCourseSubjectError>(&state))
          return catalogue::errorMessage(error->message, [bloc = &context.read<FreeCourseSubjectBloc>(), examId, subjectId] {
            bloc->add(LoadFreeCourseTopics{examId, subjectId});
          });
        if (std::holds_alternative<NoFreeCourseTopics>(state)) return NoData({.message = "No Topics"});
        if (const auto* loaded = std::get_if<FreeCourseTopicsLoaded>(&state)) {
          Views rows;
          for (const auto& topic : loaded->list)
            rows.push_back(TopicCard(topic.topicname, topic.topiclogo, [&context, topic, examId, subjectId] {
              moveTo(context, std::make_shared<FreeCourseRecorded>(topic, examId, subjectId));
            }));
          return ListView(std::move(rows));
        }
        // As on the subject page, the initial state is shown as loading so that Offline does not
        // appear before the first load.
        if (std::holds_alternative<FreeCourseTopicsLoading>(state) || std::holds_alternative<FreeCourseSubjectInitial>(state))
          return Loading();
        return Offline();
      });
  return withSubjectBloc(LoadFreeCourseTopics{examId, subjectId},
                         CustomScaffold({.body = body, .backgroundColor = Color(0xFFFAFAFA), .title = "Select Chapter"}));
}

ViewRef FreeCourseRecorded::build(BuildContext&) const {
  // One event value serves both the first load and the retry, so the two cannot ask for different
  // classes.
  const LoadFreeCourseRecorded load{examId, subjectId, topic.topicid};
  auto body = BlocBuilder<FreeCourseSubjectBloc>([load](BuildContext& context, const FreeCourseSubjectState& state) -> ViewRef {
    if (const auto* error = std::get_if<FreeCourseSubjectError>(&state))
      return catalogue::errorMessage(error->message, [bloc = &context.read<FreeCourseSubjectBloc>(), load] { bloc->add(load); });
    if (std::holds_alternative<NoFreeCourseRecorded>(state)) return NoData({.message = "No Recorded"});
    if (const auto* loaded = std::get_if<FreeCourseRecordedLoaded>(&state)) {
      Views rows;
      // The list may mix videos and PDFs; the choice is made for each item and the loaded order is
      // kept.
      for (const auto& item : loaded->list) rows.push_back(recordedRowOf(item));
      return ListView(std::move(rows), {.key = ValueKey<std::string>("free-recorded-list")});
    }
    if (std::holds_alternative<FreeCourseRecordedLoading>(state) || std::holds_alternative<FreeCourseSubjectInitial>(state))
      return Loading();
    return Offline();
  });
  return withSubjectBloc(load,
                         CustomScaffold({.body = body, .backgroundColor = Color(0xFFFAFAFA)}));
}

ViewRef FreeCourseRecordedCard::build(BuildContext& context) const {
  auto item = this->item;
  auto watch = [&context, item] {
    // The links are held encrypted and are decrypted only on a tap, not on each build. A link that
    // decrypts to something non-empty sends the whole item to watchClass, which ends the tap
    // there.
    const std::string link = Security::decrypt(item.fileLink);
    if (!link.empty()) return free_courses::watchClass(context, item);
    // Without a file link the class plays from its download link instead, in the recorded player,
    // which is given a model filled in by hand.
    models::VideoPlayerModel model;
    model.id = item.id;
    model.url = Security::decrypt(item.downloadLink);
    model.title = item.title;
    model.image = item.fileLink;
    moveTo(context, RecordedVideoPlayer(RecordedVideoPlayerArgs{.model = std::move(model)}));
  };
  std::function<void()> onPdf;
  // onPdf stays an empty function when the class has no PDF, which is how classButtons is told
  // that there is nothing to open.
  if (!item.ypdfLink.empty()) onPdf = [&context, item] { free_courses::viewClassPdf(context, item); };
  auto picture = ImageBuilder({.imageUrl = UIHelper::getThumbnail(item.thumbnail), .fit = BoxFit::fill, .height = 170, .width = 170});
  auto text = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {free_courses::classTitle(item.title), SizedBox({.height = 30}),
                                   free_courses::classButtons(watch, std::move(onPdf))}});
  // The gap is taken off first and the rest is shared 3 to 4: in a row 290 wide, 280 remains,
  // giving 120 to the picture and 160 to the text.
  return free_courses::classBox(Row({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .children = {Expanded({.flex = 3, .child = picture}), SizedBox({.width = 10}),
                                                  Expanded({.flex = 4, .child = text})}}),
                                130);
}

}  // namespace app
