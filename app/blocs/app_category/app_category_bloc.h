#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/app_category/app_category_event.h"
#include "app/blocs/app_category/app_category_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The institute's app categories and the student's choice among them, sent to the back-end and
// kept on the device. App-wide.
class AppCategoryBloc : public engine::Bloc<AppCategoryEvent, AppCategoryState> {
 public:
  // The root view makes it with a NetworkHelper of its own.
  explicit AppCategoryBloc(NetworkHelper network = NetworkHelper());

 private:
  engine::Future<void> _loadAppCategories(engine::Emitter<AppCategoryState>& emit);
  engine::Future<void> _updateAppcategory(UpdateUserAppCategory event, engine::Emitter<AppCategoryState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::AppCategoryEvent, app::AppCategoryState);
ENGINE_BLOC_PROVIDER_EXTERN(app::AppCategoryBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::AppCategoryBloc);
