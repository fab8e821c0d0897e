/*
 * Draws a bookmark button for a question and toggles its saved state on the back-end. The button
 * keeps no saved flag of its own: each build looks the question up in the app-wide
 * savedQuestionsList. A tap therefore sends the request, writes the new list back and only then
 * rebuilds, after which the saved-questions bloc is told to refresh.
 */
#include "app/ui/test_question/save_question_status_widget.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/error_text.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

bool isQuestionSaved(const std::vector<models::QuestionDetails>& saved, const std::string& questionId, const std::string& testId) {
  // Both ids must match, and an entry without a test id counts as having an empty one. Question
  // "7" saved from test "A" is not reported as saved for test "B".
  return std::any_of(saved.begin(), saved.end(),
                     [&](const models::QuestionDetails& q) { return q.questionId == questionId && q.testId.value_or("") == testId; });
}

namespace {

bool bookmarksOn() {
  // Must come first, since the next line uses the instance. A missing remote configuration also
  // counts as bookmarks off.
  if (!FlavorConfig::exists()) return false;
  const auto& config = FlavorConfig::instance().remoteAppConfig;
  return config && isOn(config->testRemoteConfig.ENABLE_TEST_BOOKMARK);
}

class SaveQuestionStatusWidgetState final : public State<SaveQuestionStatusWidget> {
 public:
  ViewRef build(BuildContext&) override {
    if (!bookmarksOn()) return SizedBox(SizedBoxOptions{});
    if (isLoading) return SizedBox({.width = 24, .height = 24, .child = Loading()});
    const bool saved = isQuestionSaved(FlavorConfig::instance().savedQuestionsList, view().question.questionId, view().testId);
    return IconButton({.onPressed = [this] { toggle(); },
                       .tooltip = saved ? "Saved" : "Save",
                       .child = Icon(IconData{0, "MaterialIcons", saved ? "bookmark" : "bookmark_border"},
                                     {.color = saved ? Color(0xFF009967) : Colors::black})});
  }

 private:
  void toggle() {
    // Allows one request at a time, even if a second tap arrives before the rebuild has put the
    // spinner in place of the button.
    if (isLoading) return;
    setState([this] { isLoading = true; });
    lifetime.run([this] { return run(); }).detach();
  }

  Future<void> run() {
    auto copy = FlavorConfig::instance().savedQuestionsList;
    // Copied before the wait, so the request, the list entry and the callback all speak of the
    // same question even if the view is replaced meanwhile.
    const auto question = view().question;
    models::Json body = models::Json::object();
    body["question_id"] = question.questionId;
    body["test_series_id"] = view().testSeriesId;
    body["test_id"] = view().testId;
    // Stays empty when the request throws, which keeps a failure apart from the answer "no longer
    // saved".
    std::optional<bool> nowSaved;
    std::string failure;
    try {
      nowSaved = co_await NetworkHelper().toggleQuestion(std::move(body), question.questionId);
    } catch (...) {
      failure = errorText(std::current_exception());
    }
    // The widget may have left the screen during the request, and setState and context need it
    // mounted.
    if (!mounted()) co_return;
    if (!nowSaved) {
      // The toggle keeps its look; the student learns why nothing changed.
      setState([this] { isLoading = false; });
      UIHelper::showMessage(context(), failure.empty() ? "An unexpected error occurred" : failure);
      co_return;
    }
    if (*nowSaved) {
      // Keeps a question that is already listed from being added a second time.
      if (std::none_of(copy.begin(), copy.end(), [&](const auto& q) { return q.questionId == question.questionId; })) {
        auto entry = question;
        // The entry takes the test id from the view because isQuestionSaved compares it; without
        // it the bookmark would not fill.
        entry.testId = view().testId;
        entry.testSeriesId = view().testSeriesId;
        copy.push_back(std::move(entry));
      }
    } else {
      view().onRemoveTap(question);
      std::erase_if(copy, [&](const auto& q) { return q.questionId == question.questionId; });
    }
    // Stored before setState, as the rebuild reads this list to choose the icon.
    FlavorConfig::instance().savedQuestionsList = std::move(copy);
    setState([this] { isLoading = false; });
    // The saved-questions list re-reads the app's list after this frame.
    addPostFrameCallback([this] {
      if (auto* saved = context().maybeRead<SavedQuestionsBloc>()) saved->add(RefreshSavedQuestionsEvent{});
    });
  }

  bool isLoading = false;
};

}  // namespace

std::unique_ptr<StateBase> SaveQuestionStatusWidget::createState() const { return std::make_unique<SaveQuestionStatusWidgetState>(); }

}  // namespace app
