#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "app/helpers/error_text.h"
#include "engine/bloc/emitter.h"
#include "engine/core/future.h"

namespace app {

// What every free-course load does: the loading state, the request, then the empty state for an
// empty list, the loaded state with the list, or the error state with the failure's text.
template <class Loading, class Loaded, class Empty, class State, class Item, class MakeError>
engine::Future<void> loadFreeCourseList(engine::Emitter<State>& emit,
                                        std::function<engine::Future<std::vector<Item>>()> request,
                                        MakeError makeError) {
  emit(Loading{});
  try {
    auto list = co_await request();
    if (list.empty())
      emit(Empty{});
    else
      emit(Loaded{std::move(list)});
  } catch (...) {
    emit(makeError(errorText(std::current_exception())));
  }
}

}  // namespace app
