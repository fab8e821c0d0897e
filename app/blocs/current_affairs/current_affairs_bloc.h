#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/current_affairs_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadCurrentAffairBytes {
  std::string start;
  std::string language;
  bool operator==(const LoadCurrentAffairBytes&) const = default;
};
struct LoadCurrentAffairVideos {
  std::string start;
  bool operator==(const LoadCurrentAffairVideos&) const = default;
};
// The Daily and the Monthly tab send the same event and split the one list by "type".
struct LoadCurrentAffairDailyMonthly {
  std::string start;
  bool operator==(const LoadCurrentAffairDailyMonthly&) const = default;
};
struct LoadCurrentAffairQuiz {
  std::string start;
  std::string exam;
  bool operator==(const LoadCurrentAffairQuiz&) const = default;
};
using CurrentAffairsEvent =
    std::variant<LoadCurrentAffairBytes, LoadCurrentAffairVideos, LoadCurrentAffairDailyMonthly, LoadCurrentAffairQuiz>;

struct CurrentAffairsInitial {
  bool operator==(const CurrentAffairsInitial&) const = default;
};
struct CurrentAffairsLoading {
  bool operator==(const CurrentAffairsLoading&) const = default;
};
// The kind of list a request asks for.
enum class CaKind { bytes, videos, dailyMonthly, quiz };

// Names the failed kind, so that the failed tab alone says so.
struct CurrentAffairsError {
  std::string message;
  CaKind kind = CaKind::bytes;
  bool operator==(const CurrentAffairsError&) const = default;
};
struct CaBytesLoaded {
  std::vector<models::CaBytesData> list;
  bool operator==(const CaBytesLoaded&) const = default;
};
struct CaBytesNoData {
  bool operator==(const CaBytesNoData&) const = default;
};
struct CaVideosLoaded {
  std::vector<models::CaVideosData> list;
  bool operator==(const CaVideosLoaded&) const = default;
};
struct CaVideosNoData {
  bool operator==(const CaVideosNoData&) const = default;
};
struct CaDailyMonthlyLoaded {
  std::vector<models::CaDailyMonthlyData> list;  // both kinds, in the reply's order
  bool operator==(const CaDailyMonthlyLoaded&) const = default;
};
struct CaDailyMonthlyNoData {
  bool operator==(const CaDailyMonthlyNoData&) const = default;
};
struct CaQuizLoaded {
  std::vector<models::QuizTitlesData> list;
  bool operator==(const CaQuizLoaded&) const = default;
};
struct CaQuizNoData {
  bool operator==(const CaQuizNoData&) const = default;
};
using CurrentAffairsState =
    std::variant<CurrentAffairsInitial, CurrentAffairsLoading, CurrentAffairsError, CaBytesLoaded, CaBytesNoData, CaVideosLoaded,
                 CaVideosNoData, CaDailyMonthlyLoaded, CaDailyMonthlyNoData, CaQuizLoaded, CaQuizNoData>;

// The app-wide loader of the current-affairs tabs. The four kinds load side by side into one
// stream of states; each tab picks out its own kind's.
class CurrentAffairsBloc : public engine::Bloc<CurrentAffairsEvent, CurrentAffairsState> {
 public:
  explicit CurrentAffairsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadBytes(LoadCurrentAffairBytes event, engine::Emitter<CurrentAffairsState>& emit);
  engine::Future<void> _loadVideos(LoadCurrentAffairVideos event, engine::Emitter<CurrentAffairsState>& emit);
  engine::Future<void> _loadDailyMonthly(LoadCurrentAffairDailyMonthly event, engine::Emitter<CurrentAffairsState>& emit);
  engine::Future<void> _loadQuiz(LoadCurrentAffairQuiz event, engine::Emitter<CurrentAffairsState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::CurrentAffairsEvent, app::CurrentAffairsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CurrentAffairsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CurrentAffairsBloc);
