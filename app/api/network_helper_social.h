#pragma once

#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/current_affairs_records.h"
#include "app/models/content/social_records.h"

// The endpoints of current affairs, the feed, the blogs and the Telegram groups, over the app's
// NetworkHelper. Each reply is read strictly by its record; failures as NetworkHelper::call's.
namespace app {

engine::Future<std::vector<models::CaBytesData>> getCurrentAffairBytes(NetworkHelper network, models::Json queries);  // start, language
engine::Future<std::vector<models::CaVideosData>> getCurrentAffairVideos(NetworkHelper network, models::Json queries);  // start
engine::Future<std::vector<models::CaDailyMonthlyData>> getCurrentAffairDailyMonthly(NetworkHelper network, models::Json queries);  // start
// start, userid, uniqueexam: the quiz titles' path and keys.
engine::Future<std::vector<models::QuizTitlesData>> getCurrentAffairQuiz(NetworkHelper network, models::Json queries);
engine::Future<std::vector<models::FeedData>> getFeed(NetworkHelper network, models::Json queries);  // courseid, start
engine::Future<std::vector<models::BlogData>> getBlogs(NetworkHelper network, models::Json queries);  // start
engine::Future<std::vector<models::TelegramData>> getTelegram(NetworkHelper network, models::Json queries);  // course_id, item_type
// item_type, item_id: the whole body, whose own status (200, 404, 409) the caller reads. An HTTP
// status other than 200 fails as every endpoint's does.
engine::Future<CustomResponseModel> getTelegramLink(NetworkHelper network, models::Json queries);

}  // namespace app
