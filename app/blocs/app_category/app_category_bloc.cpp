/*
 * Loads the app categories together with the choice stored on the device, and saves a new choice
 * to the back-end and then to the device. Both handlers catch their own failures, log the reason
 * and emit the same AppCategoriesError, which carries no text.
 */
#include "app/blocs/app_category/app_category_bloc.h"

#include "app/helpers/logging.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Future;
using models::Json;
using Emit = engine::Emitter<AppCategoryState>;

AppCategoryBloc::AppCategoryBloc(NetworkHelper network) : Bloc(AppCategoryInitial{}), network_(std::move(network)) {
  on<LoadAppCategories>([this](LoadAppCategories, Emit& emit) { return _loadAppCategories(emit); });
  on<UpdateUserAppCategory>(
      [this](UpdateUserAppCategory event, Emit& emit) { return _updateAppcategory(std::move(event), emit); });
}

Future<void> AppCategoryBloc::_loadAppCategories(Emit& emit) {
  emit(LoadingAppCategories{});
  try {
    auto categories = co_await network_.getAppCategories();
    // Read before the list is tested for emptiness, so a failing store gives the error state even
    // when the reply has no categories.
    auto selected = co_await storage::LocalRepo::getAppCategories();
    if (categories.empty())
      emit(NoAppCategories{});
    else
      emit(AppCategoriesLoaded{std::move(categories), std::move(selected)});
  } catch (...) {
    dLog("_loadAppCategories - " + errorText(std::current_exception()));
    emit(AppCategoriesError{});
  }
}

// Emits no loading state; the state before it stays until the update succeeds or fails.
Future<void> AppCategoryBloc::_updateAppcategory(UpdateUserAppCategory event, Emit& emit) {
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    // Must be read before setAppCategories below: the header carries the old choice while the body
    // carries the new one.
    const auto previous = co_await storage::LocalRepo::getAppCategories();
    Json body = Json::object();
    body["app_category"] = categoryIdsText(event.categories);
    body["userid"] = userId;
    platform::HttpHeaders headers = {{"user-id", userId}, {"user_app_category", categoryIdsText(previous)}};
    co_await network_.updateUserAppCategory(std::move(body), std::move(headers));
    // Stored only after the request has succeeded, so a failed update leaves the device with its
    // previous choice.
    co_await storage::LocalRepo::setAppCategories(event.categories);
    // The list may be moved out only here, after its last use.
    emit(UserAppCategoryUpdated{std::move(event.categories)});
  } catch (...) {
    dLog("_updateAppcategory - " + errorText(std::current_exception()));
    emit(AppCategoriesError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::AppCategoryEvent, app::AppCategoryState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::AppCategoryBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::AppCategoryBloc);
