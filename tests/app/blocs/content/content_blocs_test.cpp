/*
 * Checks the blocs that load notes, PDFs, study material and job alerts from the development
 * server. A test adds a load event, gathers a given number of states and compares them with the
 * server's sample data, and the recorded request bodies show what was asked. States carry the
 * category or kind they belong to, so a screen can tell its own answer from that of another. The
 * PDF list also keeps what earlier pages brought, which makes the order of its events matter.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/carried_value.h"

#include <nlohmann/json.hpp>

#include "app/blocs/dynamic_notes/dynamic_notes_bloc.h"
#include "app/blocs/job_alerts/job_alerts_bloc.h"
#include "app/blocs/notes2/notes2_bloc.h"
#include "app/blocs/notes2_pdfs/notes2_pdfs_bloc.h"
#include "app/blocs/study_materials/study_materials_bloc.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;

constexpr const char* kLong = "Quant Practice Sets";    // 25 PDFs
constexpr const char* kShort = "Reasoning Shortcuts";  // 3 PDFs

class ContentBlocsTest : public testing::SignInFixture {
 protected:
  // The base class has to set up first; after that the sample student with id 101 is signed in for
  // every test.
  void SetUp() override {
    SignInFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // Throws instead of using ASSERT_TRUE, which only works in functions that return void. The test
  // then fails with a message rather than reading a null pointer.
  static const Notes2PdfsByCategoryLoaded& loaded(const Notes2PdfsState& state) {
    const auto* shown = std::get_if<Notes2PdfsByCategoryLoaded>(&state);
    if (!shown) throw std::runtime_error("not a loaded state");
    return *shown;
  }
};

TEST_F(ContentBlocsTest, NotesPdfsComeInPagesOfTwentyAndAShorterPageEndsThePaging) {
  Notes2PdfsBloc bloc{network};
  auto first = statesFor(bloc, LoadPdfsListByCategory{"0", kLong}, 2);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], Notes2PdfsState(Notes2PdfsByCategoryLoading{kLong}));
  EXPECT_EQ(loaded(first[1]).list.size(), 20u);
  // The bloc judges by length alone: 20 entries make a full page, so it takes it that more may
  // follow.
  EXPECT_TRUE(loaded(first[1]).more) << "a full page: more may follow";
  EXPECT_FALSE(loaded(first[1]).loadingMore);

  // The start is the number of entries already held, sent as text. Here it is 20, right after the
  // first page.
  auto second = statesFor(bloc, LoadPdfsListByCategory{"20", kLong}, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(loaded(second[0]).loadingMore) << "the progress state keeps further scrolls from asking again";
  // The state holds the whole list, not just the new page: 20 + 5 = 25. As 5 is less than 20,
  // paging ends.
  EXPECT_EQ(loaded(second[1]).list.size(), 25u);
  EXPECT_EQ(loaded(second[1]).list.back().title, "Quant Practice Set 25");
  EXPECT_FALSE(loaded(second[1]).more);
  EXPECT_THAT(requestsTo("get/notes2_list").back(), ::testing::HasSubstr("\"start\":\"20\""));

  // Start "0" replaces the list, so the 25 entries of the other category must not show up among
  // these 3.
  auto shortOne = statesFor(bloc, LoadPdfsListByCategory{"0", kShort}, 2);
  ASSERT_EQ(shortOne.size(), 2u);
  EXPECT_EQ(loaded(shortOne[1]).list.size(), 3u) << "a first page starts a new list";
  EXPECT_FALSE(loaded(shortOne[1]).more);
}

TEST_F(ContentBlocsTest, AFailedFurtherPageKeepsTheListAndEndsThePaging) {
  Notes2PdfsBloc bloc{network};
  statesFor(bloc, LoadPdfsListByCategory{"0", kLong}, 2);
  // The answer stays set, so it fails the further page here and the first page of the other
  // category below.
  server.faults().set("/api/get/notes2_list", Fault{.kind = FaultKind::Envelope, .status = 500});
  auto states = statesFor(bloc, LoadPdfsListByCategory{"20", kLong}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(loaded(states[1]).list.size(), 20u);
  // Ending the paging keeps a scrolling list from sending the failing request over and over.
  EXPECT_FALSE(loaded(states[1]).more);
  EXPECT_FALSE(loaded(states[1]).loadingMore);

  // A failed first page is the error state of its category.
  states = statesFor(bloc, LoadPdfsListByCategory{"0", kShort}, 2);
  EXPECT_EQ(states.back(), Notes2PdfsState(Notes2PdfsByCategoryError{kShort}));
}

TEST_F(ContentBlocsTest, AReplyForAnEarlierCategoryIsDroppedNotAppended) {
  Notes2PdfsBloc bloc{network};
  std::vector<Notes2PdfsState> states;
  auto subscription = bloc.stream().listen([&](const Notes2PdfsState& state) { states.push_back(state); });
  // Both events go in before the loop runs again, so the second category is chosen while the first
  // request has no answer yet.
  bloc.add(LoadPdfsListByCategory{"0", kLong});
  bloc.add(LoadPdfsListByCategory{"0", kShort});
  // Two requests must have gone out, otherwise the test would pass without an outdated reply ever
  // existing.
  ASSERT_TRUE(loop.runUntil([&] { return requestsTo("get/notes2_list").size() == 2 && !states.empty() &&
                                         std::holds_alternative<Notes2PdfsByCategoryLoaded>(states.back()); }));
  // Gives the reply that is still on its way time to arrive and do its damage, if it can.
  loop.runUntilIdle();
  for (const auto& state : states)
    if (const auto* shown = std::get_if<Notes2PdfsByCategoryLoaded>(&state)) EXPECT_EQ(shown->category, kShort);
  EXPECT_EQ(loaded(bloc.state()).list.size(), 3u);

  // A further page of a category no longer shown asks nothing.
  const auto asked = requestsTo("get/notes2_list").size();
  // The bloc now shows the short category, so a page from 20 of the long one has no list to join.
  // The unchanged request count shows it is dropped before the network.
  bloc.add(LoadPdfsListByCategory{"20", kLong});
  loop.runUntilIdle();
  EXPECT_EQ(requestsTo("get/notes2_list").size(), asked);
}

TEST_F(ContentBlocsTest, StudyMaterialStatesNameTheirKindAndABrokenReplyIsAnError) {
  StudyMaterialsBloc bloc{network};
  auto states = statesFor(bloc, LoadStudyMaterialByType{"-1", "5"}, 2);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], StudyMaterialsState(StudyMaterialByTypeLoading{"5"}));
  const auto* timetables = std::get_if<StudyMaterialByTypeLoaded>(&states[1]);
  ASSERT_TRUE(timetables);
  EXPECT_EQ(timetables->kind, "5");
  // The title keeps the JSON type it came with, and textForm turns it into text for the
  // comparison.
  EXPECT_EQ(models::textForm(timetables->list.at(0).title), "JEE Weekly Timetable");
  EXPECT_THAT(requestsTo("get/studymaterialbytype").back(), ::testing::HasSubstr("{\"start\":\"-1\",\"type\":\"5\"}"));

  // The HTTP status and the body's status are both good, but the total is missing. That must read
  // as a broken reply, not as an empty list.
  server.faults().set("/api/get/studymaterialbytype",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"message":"ok","status":200,"data":[]})"});
  states = statesFor(bloc, LoadStudyMaterialByType{"-1", "1"}, 2);
  const auto* error = std::get_if<StudyMaterialsError>(&states.back());
  ASSERT_TRUE(error) << "a reply without total";
  EXPECT_EQ(error->kind, "1");
  EXPECT_FALSE(error->message.empty());

  // The same body with a total of 0 is a proper empty answer, so the only difference between error
  // and no data is that field.
  server.faults().set("/api/get/studymaterialbytype",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"message":"ok","status":200,"data":[],"total":0})"});
  EXPECT_EQ(statesFor(bloc, LoadStudyMaterialByType{"-1", "11"}, 2).back(), StudyMaterialsState(NoStudyMaterialByType{"11"}));

  auto store = statesFor(bloc, LoadStore{}, 2);
  ASSERT_TRUE(std::holds_alternative<StoreLoaded>(store.back()));
  EXPECT_EQ(std::get<StoreLoaded>(store.back()).products.size(), 3u);
  // The store has no type number of its own, so its states go by the fixed kind "store".
  EXPECT_EQ(kindOf(store.back()), std::optional<std::string>("store"));
}

TEST_F(ContentBlocsTest, NotesAndJobAlertsNameTheirCategory) {
  DynamicNotesBloc notes{network};
  auto categories = statesFor(notes, LoadDynamicNotesCategories{}, 2);
  const auto* loadedCategories = std::get_if<DynamicNotesCategoriesLoaded>(&categories.back());
  ASSERT_TRUE(loadedCategories);
  EXPECT_EQ(loadedCategories->list.size(), 3u);
  // Comparing the full list shows that an empty category gives exactly two states, and that both
  // name it.
  EXPECT_EQ(statesFor(notes, LoadDynamicNotes{"Biology", "-1"}, 2),
            (std::vector<DynamicNotesState>{DynamicNotesLoading{"Biology"}, NoDynamicNotes{"Biology"}}));
  auto physics = statesFor(notes, LoadDynamicNotes{"Physics", "-1"}, 2);
  ASSERT_TRUE(std::holds_alternative<DynamicNotesLoaded>(physics.back()));
  EXPECT_EQ(std::get<DynamicNotesLoaded>(physics.back()).list.size(), 4u);
  EXPECT_THAT(requestsTo("get/notes_list").back(), ::testing::HasSubstr("{\"category\":\"Physics\",\"start\":\"-1\"}"));

  JobAlertsBloc jobs{network};
  auto vacancies = statesFor(jobs, LoadJobCategory{"-1", "1"}, 2);
  ASSERT_TRUE(std::holds_alternative<JobCategoryLoaded>(vacancies.back()));
  EXPECT_EQ(std::get<JobCategoryLoaded>(vacancies.back()).category, "1");
  // An empty list without its total counts as broken here too, and the error must name category 3,
  // not the 1 loaded before.
  server.faults().set("/api/get/job_notifications",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":200,"message":"ok","data":[]})"});
  auto broken = statesFor(jobs, LoadJobCategory{"-1", "3"}, 2);
  const auto* error = std::get_if<JobAlertsError>(&broken.back());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->category, "3");

  Notes2Bloc notes2{network};
  // This bloc is more lenient: a reply without any data field means no categories, not an error.
  server.faults().set("/api/get/notes2_unique_categories", Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":200})"});
  EXPECT_EQ(statesFor(notes2, LoadNotes2CategoriesList{}, 2).back(), Notes2State(Notes2CategoriesNoData{}));
  // Puts the server's normal answer back. The same bloc must then load, so the earlier empty
  // result doesn't stick.
  server.faults().clear("/api/get/notes2_unique_categories");
  auto notes2Categories = statesFor(notes2, LoadNotes2CategoriesList{}, 2);
  ASSERT_TRUE(std::holds_alternative<Notes2CategoriesLoaded>(notes2Categories.back()));
}

}  // namespace
}  // namespace app
