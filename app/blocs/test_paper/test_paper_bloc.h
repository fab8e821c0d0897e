#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/test_paper/test_paper_event.h"
#include "app/blocs/test_paper/test_paper_state.h"
#include "engine/bloc/bloc.h"
#include "engine/core/future.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The running attempt, one for the whole run: it fetches the question paper and its
// translation, builds the answer paper from them and the test's sections (or from a generated
// practice test), and applies every answer, mark and tick to the newest paper it has passed on.
class TestPaperBloc : public engine::Bloc<TestPaperEvent, TestPaperState> {
 public:
  explicit TestPaperBloc(NetworkHelper networkHelper);

  // The running test's question rows, its second-language rows and its shuffle seed, kept for
  // the whole program.
  static inline std::vector<models::TestQuestionPaperResponse> globalQuestionsList;
  static inline std::vector<models::TestQuestionPaperResponse> globalQuestionsListTranslated;
  static inline std::int64_t seedForShuffling = -1;

  // The paper of the last build (without its sections) and the sections of the last build or
  // generation.
  const std::optional<models::TestAnswerPaper>& answerPaper() const { return answerPaper_; }
  const std::vector<models::TestAnswerSection>& sections() const { return sections_; }

  // While an attempt is kept, each change is handed to `keeper` and passed on only once it is
  // kept; one that cannot be kept ends the attempt's answering with the reason. Empty: nothing
  // is kept (a practice test, or once the attempt was accepted).
  using Keeper = std::function<engine::Future<void>(const models::TestAnswerPaper&)>;
  void keepWith(Keeper keeper) { keeper_ = std::move(keeper); }

 private:
  engine::Future<void> getJsonModel(GetJsonModelEvent event, engine::Emitter<TestPaperState>& emit);
  engine::Future<void> generateTestMakerQuestions(GenerateTestMakerQuestionsEvent event,
                                                  engine::Emitter<TestPaperState>& emit);
  // Every change goes to the newest paper passed on, not the one its event carries: the
  // stopwatch's tick may still carry the paper from before the student's last tap.
  template <class Change>
  engine::Future<void> applyToNewest(models::TestAnswerPaper carried, bool fromTimer, engine::Emitter<TestPaperState>& emit,
                                     Change change);
  engine::Future<void> passOn(models::TestAnswerPaper paper, bool fromTimer, engine::Emitter<TestPaperState>& emit);

  NetworkHelper networkHelper_;
  std::optional<models::TestAnswerPaper> answerPaper_;
  std::vector<models::TestAnswerSection> sections_;
  std::optional<models::TestAnswerPaper> newest_;
  // Done once this attempt's translated rows are in (or found absent or unreachable).
  std::optional<engine::Completer<void>> translationFetched_;
  std::uint64_t translationAttempt_ = 0;
  Keeper keeper_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestPaperEvent, app::TestPaperState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestPaperBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestPaperBloc);
