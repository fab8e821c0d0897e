/*
 * Drives the study-material screens from one shared bloc. The common state object sends the
 * screen's loadEvent when it opens, then passes each bloc state of the same kind to the screen's
 * ownBody, inside the screen's frame. The subclasses supply only the event, the body and the
 * frame. The kind used for filtering is derived from that same event, so what a screen requests
 * and what it accepts cannot drift apart.
 */
#include "app/screens/study_material/study_material_screens.h"

#include "app/blocs/study_materials/study_materials_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/screen_metrics.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/notes/notes_card.h"
#include "app/screens/store/store_card.h"
#include "app/screens/study_material/books_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/screen_context.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Items = std::vector<models::StudyMaterialData>;
using ItemView = std::function<ViewRef(const models::StudyMaterialData&)>;

// Shared by the by-kind screens and the store for the one failure state they have in common.
ViewRef errorText(const std::string& message) { return Center(Text(message, {.textAlign = TextAlign::center})); }

// The builder keeps its own copy of the items, because rows are built later, when the bloc may
// have moved on to another state and dropped its list.
ViewRef itemList(const Items& items, ItemView view) {
  return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
      .itemCount = static_cast<int>(items.size()),
      .itemBuilder = [items, view = std::move(view)](BuildContext&, int index) { return view(items[static_cast<std::size_t>(index)]); },
      .shrinkWrap = false});
}

// The by-kind states: loading, the list, "No <what>", or the failure's text.
ViewRef byKindBody(const StudyMaterialsState& state, const std::string& emptyText, const std::function<ViewRef(const Items&)>& list) {
  // The list callback runs only for a loaded state. The "No ..." text depends on the separate
  // NoStudyMaterialByType state, not on the length of this list.
  if (const auto* loaded = std::get_if<StudyMaterialByTypeLoaded>(&state)) return list(loaded->list);
  if (std::holds_alternative<NoStudyMaterialByType>(state)) return std::make_shared<NoData>(NoDataOptions{.message = emptyText});
  if (const auto* error = std::get_if<StudyMaterialsError>(&state)) return errorText(error->message);
  if (std::holds_alternative<StudyMaterialByTypeLoading>(state)) return std::make_shared<Loading>();
  // Any state not matched above falls through to the offline view, so a newly added state would
  // show as offline until it gets a branch here.
  return std::make_shared<Offline>();
}

ViewRef titledFrame(const std::string& title, ViewRef body) {
  return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::move(body), .backgroundColor = Colors::white, .title = title});
}

// With a title, the page frame; with an empty or blank one, the list alone (a tab's page).
ViewRef frameUnlessUntitled(const std::string& title, ViewRef body) {
  if (UIHelper::isStringNOE(title)) return body;
  return titledFrame(title, std::move(body));
}

ViewRef notesCard(const models::StudyMaterialData& item, std::optional<models::NoteCardType> type) {
  return std::make_shared<NotesCard>(NotesCardOptions{.studyMaterial = item, .cardType = type});
}

// One state class serves every screen here. It stores nothing itself: the screen comes from view()
// and the data from the bloc, so a new screen needs only its own overrides.
class StudyMaterialScreenState final : public State<StudyMaterialScreen> {
 public:
  // The bloc can still hold another screen's state when the first build runs right after this; the
  // kind check in build covers that moment.
  void initState() override { context().read<StudyMaterialsBloc>().add(view().loadEvent()); }

  ViewRef build(BuildContext&) override {
    // Copied into both lambdas, so the builder and the rebuild filter compare against the same
    // value.
    const std::string kind = view().kind();
    return view().frame(BlocBuilder<StudyMaterialsBloc>(
        [this, kind](BuildContext& context, const StudyMaterialsState& state) -> ViewRef {
          // Another screen's request (found at the start): ours is on its way.
          if (kindOf(state) != kind) return std::make_shared<Loading>();
          return view().ownBody(context, state);
        },
        // Other screens' answers leave this one as it is.
        {.buildWhen = [kind](const StudyMaterialsState&, const StudyMaterialsState& next) { return kindOf(next) == kind; }}));
  }
};

}  // namespace

std::unique_ptr<StateBase> StudyMaterialScreen::createState() const { return std::make_unique<StudyMaterialScreenState>(); }

// Builds an event only to look at it; nothing is sent. A by-type event names its own kind, and any
// other event counts as the store's, so a screen with a new event type needs a branch here or its
// states will be filtered as the store's.
std::string StudyMaterialScreen::kind() const {
  const StudyMaterialsEvent event = loadEvent();
  if (const auto* byType = std::get_if<LoadStudyMaterialByType>(&event)) return byType->kind;
  return StudyMaterialKind::store;
}

StudyMaterialsEvent EBooks::loadEvent() const { return LoadStudyMaterialByType{"-1", StudyMaterialKind::eBooks}; }

ViewRef EBooks::ownBody(BuildContext&, const StudyMaterialsState& state) const {
  return byKindBody(state, "No E-Books", [](const Items& items) {
    return itemList(items, [](const models::StudyMaterialData& item) -> ViewRef {
      // Decided for each item, so one list can mix book cards and notes cards. A null image and an
      // empty one both lead to the notes card.
      const auto image = models::asText(item.image.json());
      if (UIHelper::isStringNOE(image)) return notesCard(item, models::NoteCardType::eBook);
      return std::make_shared<BooksCard>(BooksCardOptions{.item = item});
    });
  });
}

ViewRef EBooks::frame(ViewRef body) const { return frameUnlessUntitled(title, std::move(body)); }

StudyMaterialsEvent ExternalBooks::loadEvent() const { return LoadStudyMaterialByType{"-1", StudyMaterialKind::externalBooks}; }

ViewRef ExternalBooks::ownBody(BuildContext& context, const StudyMaterialsState& state) const {
  // Read here because the list callback below receives only the items, not a context.
  const ScreenSize screen = UIHelper::screenSizeOf(context);
  return byKindBody(state, "No External Books", [screen](const Items& items) -> ViewRef {
    // Makes an item view for a given line limit, with 0 standing for no limit. The list uses 0,
    // since its rows can grow; the grid uses 2, since its cells have a fixed shape.
    auto card = [](int maxLines) {
      return [maxLines](const models::StudyMaterialData& item) -> ViewRef {
        return std::make_shared<BooksCard>(BooksCardOptions{.item = item, .isExternal = true,
                                                            .titleMaxLines = maxLines ? std::optional(maxLines) : std::nullopt});
      };
    };
    const auto& config = FlavorConfig::instance().remoteAppConfig;
    // Without a remote configuration the plain list is used, the same as when the switch is off.
    if (!config || !isOn(config->studyMaterialRemoteConfig.GRID_LAYOUT_IN_EXTERNAL_BOOKS)) return itemList(items, card(0));
    const double share = screenTypeFor(screen) == ScreenType::phone ? 0.25 : 0.31;
    // The 16 is the 8 of padding that frame puts on each side. With a share of 0.25, a 400 by 800
    // screen gives cells of (400 - 16) / 2 = 192 by 200, a ratio of 0.96. A zero height falls back
    // to 1.0 and avoids dividing by zero.
    const double cellWidth = (screen.width - 16) / 2, cellHeight = screen.height * share;
    return GridView(GridOptions{.crossAxisCount = 2, .childAspectRatio = cellHeight > 0 ? cellWidth / cellHeight : 1.0},
                    static_cast<int>(items.size()),
                    [items, view = card(2)](BuildContext&, int index) { return view(items[static_cast<std::size_t>(index)]); },
                    {.key = ValueKey<std::string>("external-books-grid")});
  });
}

// The cell width in ownBody subtracts this padding, so the two numbers must change together.
ViewRef ExternalBooks::frame(ViewRef body) const { return titledFrame(title, Padding({.padding = EdgeInsets::all(8), .child = std::move(body)})); }

StudyMaterialsEvent Syllabus::loadEvent() const { return LoadStudyMaterialByType{"-1", StudyMaterialKind::syllabus}; }

ViewRef Syllabus::ownBody(BuildContext&, const StudyMaterialsState& state) const {
  return byKindBody(state, "No Syllabus", [](const Items& items) {
    return itemList(items, [](const models::StudyMaterialData& item) { return notesCard(item, models::NoteCardType::syllabus); });
  });
}

ViewRef Syllabus::frame(ViewRef body) const { return frameUnlessUntitled(title, std::move(body)); }

StudyMaterialsEvent TimeTablePdf::loadEvent() const { return LoadStudyMaterialByType{"-1", StudyMaterialKind::timeTablePdf}; }

ViewRef TimeTablePdf::ownBody(BuildContext&, const StudyMaterialsState& state) const {
  // The notice is built from the screen's title: "Time Table" gives "No Time Table".
  return byKindBody(state, "No " + title, [](const Items& items) {
    return itemList(items, [](const models::StudyMaterialData& item) { return notesCard(item, std::nullopt); });
  });
}

// Unlike the e-books and the syllabus, this screen keeps its scaffold even with an empty title.
ViewRef TimeTablePdf::frame(ViewRef body) const {
  return std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::move(body), .showDrawer = false, .backgroundColor = Colors::white, .title = title});
}

// This event carries no kind of its own; kind() supplies the store's for it.
StudyMaterialsEvent Store::loadEvent() const { return LoadStore{}; }

ViewRef Store::ownBody(BuildContext&, const StudyMaterialsState& state) const {
  // The store has its own loaded, empty and loading states holding a different item type, so
  // byKindBody cannot serve it. The order and the offline fallback mirror that function.
  if (const auto* loaded = std::get_if<StoreLoaded>(&state))
    return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
        .itemCount = static_cast<int>(loaded->products.size()),
        .itemBuilder = [products = loaded->products](BuildContext&, int index) { return std::make_shared<StoreCard>(products[static_cast<std::size_t>(index)]); },
        .shrinkWrap = false});
  if (std::holds_alternative<NoStore>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No Books"});
  if (const auto* error = std::get_if<StudyMaterialsError>(&state)) return errorText(error->message);
  if (std::holds_alternative<StoreLoading>(state)) return std::make_shared<Loading>();
  return std::make_shared<Offline>();
}

ViewRef Store::frame(ViewRef body) const {
  // An empty title removes only the app bar, not the scaffold, and forceAppBar keeps the bar even
  // then.
  return std::make_shared<CustomScaffold>(CustomScaffoldOptions{
      .body = std::move(body), .showAppBar = !UIHelper::isStringNOE(title) || forceAppBar, .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
