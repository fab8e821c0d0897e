/*
 * Turns the stored configuration into an ordered set of tabs and gives each tab a page that loads
 * its own content. The screen reads the configuration, currentAffairsTabs picks and sorts the
 * tabs, and each page's state sends a request from initState and redraws as its bloc answers. Five
 * of the pages share CurrentAffairsBloc, so each has to pass over the states meant for the others;
 * the PDF page does the same on StudyMaterialsBloc. The quiz page also listens to DailyQuizBloc,
 * which delivers the questions of a quiz. Video cards and news tiles open their own player or
 * viewer when tapped.
 */
#include "app/screens/current_affairs/current_affairs.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/api/security.h"
#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/blocs/study_materials/study_materials_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/helpers/youtube_links.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/notes/notes_card.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/quiz/daily_quiz_card.h"
#include "app/screens/quiz/quiz_questions_page.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/modal_routes.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using CA = CurrentAffairsState;
using Config = CurrentAffairsRemoteConfig;

// A whole number, or none.
std::optional<long long> wholeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  long long value = 0;
  const char* end = text->data() + text->size();
  auto [at, error] = std::from_chars(text->data(), end, value);
  // The whole text has to be digits, with an optional minus sign. "12" gives 12; "12a" stops
  // before the end; an empty text, " 12" and "+12" fail at the first character; a number too large
  // for long long reports an error. Each of these failures gives none.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

// Builds a scrolling list with one card per item. Callers name T themselves, because it can't be
// deduced from a lambda passed as the std::function.
template <class T>
ViewRef list(const std::vector<T>& items, std::function<ViewRef(const T&)> card) {
  // The item builder holds its own copy of the items, since it can be called after the bloc has
  // replaced the state they came from.
  return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
      .itemCount = static_cast<int>(items.size()),
      .itemBuilder = [items, card](BuildContext&, int index) -> ViewRef { return card(items[static_cast<std::size_t>(index)]); },
      .shrinkWrap = false});
}

ViewRef noData(const char* text) { return std::make_shared<NoData>(NoDataOptions{.message = text}); }

// A tab page over the shared bloc: asks for its kind once, when created, and after its first
// build redraws only on the states of its own kind (a failure of its own request included).
template <class V>
class CurrentAffairsPageState : public State<V> {
 public:
  // A page created anew would run initState and send its request again, so the state asks to be
  // kept alive while another tab is in front.
  bool wantKeepAlive() const override { return true; }
  // Sent from here and not from a constructor, because request is virtual and the derived page
  // must be complete when it is called.
  void initState() override { request(this->context().template read<CurrentAffairsBloc>()); }

  ViewRef build(BuildContext&) override {
    // The first build takes whatever state the shared bloc holds at that moment, which may belong
    // to another page; the filter below applies to the changes after it.
    return BlocBuilder<CurrentAffairsBloc>([this](BuildContext&, const CA& state) { return show(state); },
                                           {.buildWhen = [this](const CA&, const CA& next) {
                                             // Errors are settled here by their kind, so redrawsOn
                                             // has to name just the page's data states. With a
                                             // state that neither test accepts, the page keeps
                                             // what it was showing.
                                             if (const auto* error = std::get_if<CurrentAffairsError>(&next)) return error->kind == kind();
                                             return redrawsOn(next);
                                           }});
  }

 protected:
  // A derived page fills in these four. Its show must return a view for any state, including one
  // of another kind, because the first build isn't filtered.
  virtual CaKind kind() const = 0;
  virtual void request(CurrentAffairsBloc& bloc) = 0;
  virtual bool redrawsOn(const CA& state) const = 0;
  virtual ViewRef show(const CA& state) = 0;

  // Tells a failure of this page's request from one that another page left in the shared bloc.
  bool ownError(const CA& state) const {
    const auto* error = std::get_if<CurrentAffairsError>(&state);
    return error && error->kind == kind();
  }
};

// Shows the bytes as full-page pictures that are swiped vertically, one picture to a page.
class BytesState final : public CurrentAffairsPageState<CurrentAffairBytes> {
  CaKind kind() const override { return CaKind::bytes; }
  void request(CurrentAffairsBloc& bloc) override { bloc.add(LoadCurrentAffairBytes{"0", ""}); }
  bool redrawsOn(const CA& s) const override { return std::holds_alternative<CaBytesLoaded>(s) || std::holds_alternative<CaBytesNoData>(s); }
  ViewRef show(const CA& state) override {
    if (const auto* loaded = std::get_if<CaBytesLoaded>(&state)) {
      auto bytes = loaded->list;
      // Counted before the vector is moved into the page builder. Both are arguments of the same
      // call, whose order of evaluation isn't fixed, and a moved-from vector can't be relied on
      // for its size.
      const int count = static_cast<int>(bytes.size());
      PageViewOptions options{.controller = &pages_, .scrollDirection = engine::Axis::vertical};
      options.key = ValueKey<std::string>("ca-bytes");
      return PageView(count, [bytes = std::move(bytes)](BuildContext&, int index) -> ViewRef {
        // The picture is given the whole page but fitted inside it, so it is shown uncropped, with
        // empty bands where the proportions differ.
        return SizedBox::expand(std::make_shared<ImageBuilder>(ImageBuilderOptions{
            .imageUrl = bytes[static_cast<std::size_t>(index)].imageUrl, .fit = BoxFit::contain, .placeholderFit = BoxFit::contain}));
      }, std::move(options));
    }
    if (std::holds_alternative<CaBytesNoData>(state)) return noData("No Bytes");
    if (std::holds_alternative<CurrentAffairsError>(state)) return std::make_shared<Offline>();
    return std::make_shared<Loading>();
  }
  // Lent to the PageView by address, so it has to outlive that view. As a member it stays the same
  // object through each redraw.
  PageController pages_{0};
};

// Lists the videos as cards, following the base class's pattern without any state of its own.
class VideosState final : public CurrentAffairsPageState<CurrentAffairVideos> {
  CaKind kind() const override { return CaKind::videos; }
  void request(CurrentAffairsBloc& bloc) override { bloc.add(LoadCurrentAffairVideos{"0"}); }
  bool redrawsOn(const CA& s) const override { return std::holds_alternative<CaVideosLoaded>(s) || std::holds_alternative<CaVideosNoData>(s); }
  ViewRef show(const CA& state) override {
    if (const auto* loaded = std::get_if<CaVideosLoaded>(&state))
      return list<models::CaVideosData>(loaded->list, [](const auto& video) -> ViewRef { return std::make_shared<CAVideoCard>(video); });
    if (std::holds_alternative<CaVideosNoData>(state)) return noData("No Current Affair Videos");
    // A failure of another kind, which the first build may meet, isn't this page's concern; it
    // falls through to the loading view while the page's own answer is awaited.
    if (ownError(state)) return std::make_shared<Offline>();
    return std::make_shared<Loading>();
  }
};

// The documents of one "type" of the shared daily/monthly list.
ViewRef documents(const CaDailyMonthlyLoaded& loaded, const char* type) {
  // One loaded list holds both types, so each page picks its own out of it. With types "1", "2",
  // "1", the daily page gets two tiles and the monthly page one. The order of the loaded list is
  // kept, and if no type matches the list is simply built with no items.
  std::vector<models::CaDailyMonthlyData> shown;
  for (const auto& document : loaded.list)
    if (document.type == type) shown.push_back(document);
  return list<models::CaDailyMonthlyData>(shown, [](const auto& document) -> ViewRef { return std::make_shared<NewsTile>(document); });
}

// What the daily and monthly pages have in common. They use the same kind and send the same
// request, so an answer to either one redraws both pages if both are alive; the difference lies in
// the type each show picks out and the message it gives.
template <class V>
class DocumentsState : public CurrentAffairsPageState<V> {
  CaKind kind() const override { return CaKind::dailyMonthly; }
  void request(CurrentAffairsBloc& bloc) override { bloc.add(LoadCurrentAffairDailyMonthly{"-1"}); }
  bool redrawsOn(const CA& s) const override {
    return std::holds_alternative<CaDailyMonthlyLoaded>(s) || std::holds_alternative<CaDailyMonthlyNoData>(s);
  }
};

class DailyState final : public DocumentsState<CurrentAffairDaily> {
  ViewRef show(const CA& state) override {
    // The text has to match the type field of the documents exactly; the monthly page passes "2"
    // in the same way.
    if (const auto* loaded = std::get_if<CaDailyMonthlyLoaded>(&state)) return documents(*loaded, "1");
    if (std::holds_alternative<CaDailyMonthlyNoData>(state)) return noData("No Daily");
    if (std::holds_alternative<CurrentAffairsError>(state)) return std::make_shared<Offline>();
    return std::make_shared<Loading>();
  }
};

class MonthlyState final : public DocumentsState<CurrentAffairMonthly> {
  ViewRef show(const CA& state) override {
    if (const auto* loaded = std::get_if<CaDailyMonthlyLoaded>(&state)) return documents(*loaded, "2");
    if (std::holds_alternative<CaDailyMonthlyNoData>(state)) return noData("No Monthly");
    return std::make_shared<Offline>();
  }
};

// Lists the quizzes and follows a quiz while its questions load. The list comes through the base
// class from CurrentAffairsBloc, while the questions arrive from DailyQuizBloc, and loader_ links
// the two steps: it is set when loading starts and marks the answer as one for this page.
class QuizState final : public CurrentAffairsPageState<CurrentAffairQuiz> {
 public:
  // Without this, a loader still open when the page goes away would be left on the screen with
  // nothing to close it.
  void dispose() override { closeLoader(); }

  ViewRef build(BuildContext& context) override {
    // The listener reacts to quiz states without redrawing. It wraps the base class's build, which
    // is named in full because this override hides it.
    return BlocListener<DailyQuizBloc>([this](BuildContext& at, const DailyQuizState& state) { onQuizState(at, state); },
                                       CurrentAffairsPageState::build(context));
  }

 private:
  CaKind kind() const override { return CaKind::quiz; }
  void request(CurrentAffairsBloc& bloc) override { bloc.add(LoadCurrentAffairQuiz{"-1", "current affairs"}); }
  bool redrawsOn(const CA& s) const override { return std::holds_alternative<CaQuizLoaded>(s) || std::holds_alternative<CaQuizNoData>(s); }
  ViewRef show(const CA& state) override {
    if (const auto* loaded = std::get_if<CaQuizLoaded>(&state))
      return list<models::QuizTitlesData>(loaded->list, [](const auto& quiz) -> ViewRef { return std::make_shared<QuizCard>(quiz); });
    if (std::holds_alternative<CaQuizNoData>(state)) return noData("No Current Affair Quizzes");
    return std::make_shared<Offline>();
  }

  // The quiz bloc is the whole app's: this page opens its loader only while its own page is the
  // one in front, and answers only the questions it is waiting for.
  void onQuizState(BuildContext& context, const DailyQuizState& state) {
    if (std::holds_alternative<QuizQuestionsLoading>(state)) {
      Route* route = ModalRoute::of(context);
      // A second loading state while the loader is up must not open another one, since loader_
      // could hold just one of them and the other would stay open. The route may be null, so it is
      // tested before use.
      if (!loader_ && route && route->isCurrent()) loader_ = UIHelper::showLoaderDialog(context);
      return;
    }
    const bool answer = std::holds_alternative<QuizQuestionsNoData>(state) || std::holds_alternative<QuizQuestionsError>(state) ||
                        std::holds_alternative<QuizQuestionsLoaded>(state);
    // With no loader of its own, the page didn't take up this request, and an answer to it belongs
    // to some other page.
    if (!answer || !loader_) return;
    // Closed before the answer is handled, so that the message or the questions page appears over
    // this page and not over the loader.
    closeLoader();
    if (std::holds_alternative<QuizQuestionsNoData>(state)) {
      UIHelper::showMessage(context, "No data is available in this quiz !");
    } else if (std::holds_alternative<QuizQuestionsError>(state)) {
      UIHelper::showMessage(context, "Unexpected error occurred while loading the quiz ! ");
    } else if (const auto* loaded = std::get_if<QuizQuestionsLoaded>(&state)) {
      moveTo(context, std::make_shared<QuizQuestionsPage>(loaded->questions, loaded->title, loaded->quiz, true, loaded->quiz.id));
    }
  }

  void closeLoader() {
    // The member is emptied before the route is closed, so a further call finds null and does
    // nothing. That is what happens when dispose follows an answer that has already closed the
    // loader.
    if (auto loader = std::exchange(loader_, nullptr)) UIHelper::closeRoute(*loader);
  }

  // Null unless a loader opened by this page is up.
  RouteRef loader_;
};

// Used in the request and in both tests on the states, which have to agree for the page to
// recognise its own answer.
constexpr const char* kPdfKind = "10";

// Stands apart from the base class above because its documents come from StudyMaterialsBloc, but
// follows the same plan: one request on creation, then redraws for its own kind.
class PdfState final : public State<CurrentAffairPDF> {
 public:
  bool wantKeepAlive() const override { return true; }
  void initState() override { context().read<StudyMaterialsBloc>().add(LoadStudyMaterialByType{"-1", kPdfKind}); }

  ViewRef build(BuildContext&) override {
    // The kind is tested twice for a reason: buildWhen filters the later changes, while the test
    // inside the builder covers the first build, which takes the state the bloc already has.
    return BlocBuilder<StudyMaterialsBloc>(
        [](BuildContext&, const StudyMaterialsState& state) -> ViewRef {
          // The bloc is shared with the study-material screens: only this kind's states count.
          if (kindOf(state) == kPdfKind) {
            if (std::holds_alternative<NoStudyMaterialByType>(state)) return noData("No Current Affair PDFs");
            if (const auto* loaded = std::get_if<StudyMaterialByTypeLoaded>(&state))
              return list<models::StudyMaterialData>(loaded->list, [](const auto& item) -> ViewRef {
                return std::make_shared<NotesCard>(NotesCardOptions{.studyMaterial = item});
              });
            if (std::holds_alternative<StudyMaterialByTypeLoading>(state)) return std::make_shared<Loading>();
          }
          return std::make_shared<Offline>();
        },
        {.buildWhen = [](const StudyMaterialsState&, const StudyMaterialsState& next) { return kindOf(next) == kPdfKind; }});
  }
};

// Describes one possible tab as data. The pointers to members say which settings of a
// configuration to read, so a single loop can handle every kind, and a new tab needs a new row in
// the table below and no new branch.
struct TabKind {
  ConfigValue Config::*on;
  ConfigValue Config::*position;
  ConfigValue Config::*title;
  // Stands in when the configuration gives no title.
  const char* defaultTitle;
  // A function and not a finished view, so a page is created just for the tabs that are switched
  // on.
  ViewRef (*page)();
};

// Gives each page type a function of the same signature, which is what lets the table hold them in
// one field.
template <class Page>
ViewRef makePage() {
  return std::make_shared<Page>();
}

// In the order kept among equal positions.
const TabKind kKinds[] = {
    {&Config::BYTES_IN_CURRENT_AFFAIRS, &Config::BYTES_CURRENT_AFFAIRS_POSITION, &Config::BYTES_IN_CURRENT_AFFAIRS_TITLE, "Bytes",
     &makePage<CurrentAffairBytes>},
    {&Config::VIDEOS_IN_CURRENT_AFFAIRS, &Config::VIDEOS_CURRENT_AFFAIRS_POSITION, &Config::VIDEOS_IN_CURRENT_AFFAIRS_TITLE, "Videos",
     &makePage<CurrentAffairVideos>},
    {&Config::PDF_IN_CURRENT_AFFAIRS, &Config::PDF_CURRENT_AFFAIRS_POSITION, &Config::PDF_IN_CURRENT_AFFAIRS_TITLE, "PDF",
     &makePage<CurrentAffairPDF>},
    {&Config::DAILY_IN_CURRENT_AFFAIRS, &Config::DAILY_CURRENT_AFFAIRS_POSITION, &Config::DAILY_IN_CURRENT_AFFAIRS_TITLE, "Daily",
     &makePage<CurrentAffairDaily>},
    {&Config::MONTHLY_IN_CURRENT_AFFAIRS, &Config::MONTHLY_CURRENT_AFFAIRS_POSITION, &Config::MONTHLY_IN_CURRENT_AFFAIRS_TITLE,
     "Monthly", &makePage<CurrentAffairMonthly>},
    {&Config::QUIZ_IN_CURRENT_AFFAIRS, &Config::QUIZ_CURRENT_AFFAIRS_POSITION, &Config::QUIZ_IN_CURRENT_AFFAIRS_TITLE, "Quiz",
     &makePage<CurrentAffairQuiz>},
};

// Loads the configuration once and then shows the tabs made from it. The read finishes later than
// initState, so build has to cope with having no tabs yet.
class CurrentAffairsScreenState final : public State<CurrentAffairs> {
 public:
  void initState() override {
    storage::LocalRepo().getConfiguration().then(
        guarded([this](std::shared_ptr<const ConfigurationModel> configuration) {
          // A missing configuration is treated like a failed read: tabs_ stays unset and the
          // screen stays blank.
          if (!configuration) return;
          // The tabs and their pages are made once here, and later builds hand the same page views
          // on to the layout instead of creating new ones.
          setState([&] { tabs_ = currentAffairsTabs(configuration->currentAffairsRemoteConfig); });
        }),
        guarded([](std::exception_ptr) {}));
  }

  ViewRef build(BuildContext&) override {
    if (!tabs_) return SizedBox::shrink();
    return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
        .body = std::make_shared<TabLayout>(TabLayoutOptions{.title = view().title,
                                                             .tabs = *tabs_,
                                                             .initialIndex = 0,
                                                             .useNestedScroll = true,
                                                             .marqueeTitle = false,
                                                             .useButtonsTabBar = true}),
        .showAppBar = false,
        .backgroundColor = Colors::white});
  }

 private:
  // Unset means that no configuration has arrived. That differs from a set but empty list, which
  // comes from a configuration with every tab switched off and is still passed to the layout.
  std::optional<TabLayoutTabs> tabs_;
};

}  // namespace

// Collects the tabs that are switched on, sorts them by position and drops the positions. For
// example, with Bytes at "2", Videos at "1", Quiz at "2", PDF without a position and the rest off,
// the order is Videos, Bytes, Quiz, PDF: the tie at 2 is settled by the table, and the missing
// position goes last.
TabLayoutTabs currentAffairsTabs(const CurrentAffairsRemoteConfig& config) {
  std::vector<CurrentAffairSortingObject> candidates;
  for (const auto& kind : kKinds) {
    // The setting must be exactly "1"; any other text, such as "true", leaves the tab out.
    if (config.*kind.on != "1") continue;
    const auto& title = config.*kind.title;
    // A position that is missing or isn't a whole number becomes the largest value, which puts the
    // tab behind the numbered ones. Negative positions are valid and come first.
    candidates.push_back({wholeNumber(config.*kind.position).value_or(std::numeric_limits<long long>::max()),
                          {title ? *title : kind.defaultTitle, kind.page()}});
  }
  // The sort has to be stable: a plain sort could put tabs with equal positions in any order,
  // including those that share the largest value for want of a position.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  TabLayoutTabs tabs;
  for (auto& candidate : candidates) tabs.push_back(std::move(candidate.tab));
  return tabs;
}

std::unique_ptr<StateBase> CurrentAffairs::createState() const { return std::make_unique<CurrentAffairsScreenState>(); }
std::unique_ptr<StateBase> CurrentAffairBytes::createState() const { return std::make_unique<BytesState>(); }
std::unique_ptr<StateBase> CurrentAffairVideos::createState() const { return std::make_unique<VideosState>(); }
std::unique_ptr<StateBase> CurrentAffairPDF::createState() const { return std::make_unique<PdfState>(); }
std::unique_ptr<StateBase> CurrentAffairDaily::createState() const { return std::make_unique<DailyState>(); }
std::unique_ptr<StateBase> CurrentAffairMonthly::createState() const { return std::make_unique<MonthlyState>(); }
std::unique_ptr<StateBase> CurrentAffairQuiz::createState() const { return std::make_unique<QuizState>(); }

// Decrypts the stored id on each call. Failures that derive from std::exception end as an empty
// text, so one unreadable id doesn't stop the rest of the list from being drawn.
std::string CAVideoCard::videoId() const {
  try {
    return Security::decrypt(video.videoid);
  } catch (const std::exception&) {
    return "";  // shown as the picture's placeholder, and nothing to play
  }
}

// Draws the thumbnail with a play mark over it and the title below. The id is decrypted once per
// build and serves both the thumbnail and the tap.
ViewRef CAVideoCard::build(BuildContext& context) const {
  const std::string id = videoId();
  // Copied to a local, like the id, so that the tap callback holds its own texts and doesn't
  // depend on this card; the context is still held by reference.
  const std::string title = video.title;
  ViewRef play = Container({.width = 48,
                            .height = 48,
                            .decoration = BoxDecoration{.color = Color(FlavorConfig::instance().primaryColor), .shape = BoxShape::circle},
                            .child = Icon(Icons::playArrow, {.size = 30, .color = Colors::white})});
  // The ratio fixes the height from the width, 180 for a width of 320, so the card keeps its size
  // whether or not the thumbnail has loaded.
  ViewRef picture = AspectRatio({.aspectRatio = 16.0 / 9.0,
                                 .child = Stack({.alignment = Alignments::center,
                                                 .children = {SizedBox::expand(std::make_shared<ImageBuilder>(ImageBuilderOptions{
                                                                  .imageUrl = UIHelper::getThumbnail(id), .fit = BoxFit::cover})),
                                                              play}})});
  return Padding({.padding = EdgeInsets::symmetric(12, 8),
                  .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {GestureDetector({.onTap = [&context, id, title] {
                                                                   // An empty id makes the tap do nothing. The tap area
                                                                   // is the picture with its play mark, not the title.
                                                                   if (!id.empty()) moveTo(context, std::make_shared<PlayerOneYoutube>(id, title));
                                                                 },
                                                                 .child = picture}),
                                                SizedBox({.height = 6}),
                                                Text(title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                             .maxLines = 2,
                                                             .overflow = TextOverflow::ellipsis})}})});
}

ViewRef NewsTile::build(BuildContext& context) const {
  // The document is copied into the callback, so opening it doesn't depend on the tile still
  // existing, while the context has to be alive at the tap.
  auto open = [&context, document = document] {
    const std::string& link = document.pdfLink;
    // The link's ending alone decides, and case matters: "a.pdf" opens in the PDF viewer, while
    // "a.PDF" or "a.pdf?x=1" goes to the web view.
    if (link.ends_with(".pdf")) {
      moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData{"", document.title, document.id}, document.title,
                                                    document.id, link, std::nullopt));
      return;
    }
    moveTo(context, std::make_shared<MyWebView>(link, MyWebViewOptions{.showAppBar = true}));
  };
  return GestureDetector(
      {.onTap = open,
       .child = Container({.padding = EdgeInsets::all(8),
                           .margin = EdgeInsets::symmetric(10, 5),
                           .decoration = BoxDecoration{.color = Colors::white,
                                                       .borderRadius = BorderRadius::circular(10),
                                                       .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                           .child = Row({.children = {Image::asset("assets/images/daily_quiz_content.png", {.width = 70, .height = 70}),
                                                      SizedBox({.width = 12}),
                                                      Expanded({.child = Text(document.title,
                                                                              {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold},
                                                                               .maxLines = 2,
                                                                               .overflow = TextOverflow::ellipsis})})}})})});
}

}  // namespace app
