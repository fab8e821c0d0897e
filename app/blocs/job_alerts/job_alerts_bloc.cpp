/*
 * Loads the job alerts of one category: loading first, then the request, then loaded, empty or
 * error. The category of the event is copied into each of these states, so listeners can tell
 * whose result it is.
 */
#include "app/blocs/job_alerts/job_alerts_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

JobAlertsBloc::JobAlertsBloc(NetworkHelper network) : Bloc(JobAlertsInitial{}), network_(std::move(network)) {
  on<LoadJobCategory>([this](LoadJobCategory event, Emitter<JobAlertsState>& emit) { return _loadCategory(std::move(event), emit); });
}

Future<void> JobAlertsBloc::_loadCategory(LoadJobCategory event, Emitter<JobAlertsState>& emit) {
  emit(JobAlertsLoading{event.category});
  try {
    models::Json query = {{"start", event.start}, {"category", event.category}};
    auto reply = co_await network_.getJobAlertList(std::move(query));
    // An empty reply is a result of its own, not an error, so JobCategoryLoaded always holds at
    // least one job.
    if (reply.data.empty()) emit(NoJobCategory{event.category});
    else emit(JobCategoryLoaded{event.category, std::move(reply.data)});
  } catch (...) {
    emit(JobAlertsError{event.category, errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::JobAlertsEvent, app::JobAlertsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::JobAlertsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::JobAlertsBloc);
