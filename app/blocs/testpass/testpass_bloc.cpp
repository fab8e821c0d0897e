/*
 * Loads the test-pass categories and turns changes in the search box into a delayed search state
 * or a reload. A search makes no request here; its text is emitted for listeners to act on.
 */
#include "app/blocs/testpass/testpass_bloc.h"

#include <nlohmann/json.hpp>

#include "app/config/default_config.h"
#include "app/helpers/error_text.h"
#include "app/models/catalogue/carried_value.h"

namespace app {

using engine::Emitter;
using engine::Future;

namespace {

// Characters, not bytes: a search typed in Devanagari counts its letters.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  // In UTF-8 a continuation byte has the form 10xxxxxx, so the mask leaves 0x80 and the byte is
  // not counted. "कि" is six bytes and counts as two, the letter and its vowel sign.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

TestpassBloc::TestpassBloc(NetworkHelper network) : Bloc(TestpassInitial{}), network_(std::move(network)) {
  on<LoadTestpassCategories>([this](LoadTestpassCategories, Emitter<TestpassState>& emit) {
    return _loadTestpassCategories(emit);
  });
  on<SearchTestpass>([this](SearchTestpass event, Emitter<TestpassState>&) -> Future<void> {
    _searchTestpass(event.text);
    return engine::Future<void>::ready();
  });
}

Future<void> TestpassBloc::_loadTestpassCategories(Emitter<TestpassState>& emit) {
  try {
    if (DefaultConfig::inReviewMode()) {
      // A reviewer without a bought pass sees the service as unreachable.
      auto pass = co_await network_.loadTestPass();
      if (!pass) throw std::runtime_error("No test pass found");
      if (models::textForm(pass->isPaid) == "0") {
        emit(TestpassCategoriesError{"Unable to connect to server"});
        co_return;
      }
    }
    emit(TestpassCategoriesLoading{});
    auto reply = co_await network_.loadTestPassCategories();
    if (reply.data.empty())
      emit(TestpassCategoriesNoData{});
    else
      emit(TestpassCategoriesLoaded{std::move(reply)});
  } catch (...) {
    emit(TestpassCategoriesError{errorText(std::current_exception())});
  }
}

void TestpassBloc::_searchTestpass(const std::string& text) {
  const std::size_t length = characterCount(text);
  if (length == 0) {
    // Drops a search still waiting, which would otherwise replace the reloaded categories.
    debouncer_.cancel();
    add(LoadTestpassCategories{});
  } else if (length >= 3) {
    // The handler has returned by the time this runs, so it holds its own copy of the text and
    // uses emitState instead of the event's emitter.
    debouncer_.call([this, text] { emitState(TestpassSearchState{text}); }).detach();
  } else {
    // With one or two characters the state stays as it is: typing "abc" and cutting it to "ab"
    // within the delay announces nothing.
    debouncer_.cancel();
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestpassEvent, app::TestpassState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestpassBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestpassBloc);
