#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadJobCategory {
  std::string start;  // "-1": job alerts are not paged
  std::string category;  // "1" vacancies, "2" results, "3" admit cards
  bool operator==(const LoadJobCategory&) const = default;
};
using JobAlertsEvent = std::variant<LoadJobCategory>;

// Every state but the first names its category, so each list shows only its own.
struct JobAlertsInitial {
  bool operator==(const JobAlertsInitial&) const = default;
};
struct JobAlertsLoading {
  std::string category;
  bool operator==(const JobAlertsLoading&) const = default;
};
struct JobCategoryLoaded {
  std::string category;
  std::vector<models::JobData> list;
  bool operator==(const JobCategoryLoaded&) const = default;
};
struct NoJobCategory {
  std::string category;
  bool operator==(const NoJobCategory&) const = default;
};
struct JobAlertsError {
  std::string category;
  std::string message;
  bool operator==(const JobAlertsError&) const = default;
};
using JobAlertsState = std::variant<JobAlertsInitial, JobAlertsLoading, JobCategoryLoaded, NoJobCategory, JobAlertsError>;

// The app-wide bloc of the job alerts, one category per request.
class JobAlertsBloc : public engine::Bloc<JobAlertsEvent, JobAlertsState> {
 public:
  explicit JobAlertsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadCategory(LoadJobCategory event, engine::Emitter<JobAlertsState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::JobAlertsEvent, app::JobAlertsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::JobAlertsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::JobAlertsBloc);
