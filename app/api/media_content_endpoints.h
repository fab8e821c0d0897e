#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/bonus_episodes.h"
#include "app/models/content/media_content_records.h"

// Listening and watching outside the courses: the live-class timetable, audio classes, short
// clips, the members' bonus episodes and the channel-membership link. Each goes through the
// given NetworkHelper's `call`, with its failures.
namespace app::media_content {

// userid, type, include_free_classes; strict records.
engine::Future<std::vector<models::CourseLiveData>> getVideoTimetable(NetworkHelper network, models::Json queries);
engine::Future<std::vector<models::AudioData>> getAudio(NetworkHelper network, models::Json queries);  // start
// The whole list ({"start": "-1"}); none when the reply has no `data`.
engine::Future<std::optional<std::vector<models::VideoShortData>>> getVideoShorts(NetworkHelper network);
// The first course of the members' catalogue and the items of its fixed folder; an empty
// catalogue fails.
engine::Future<models::BonusEpisodes> getBonusEpisodes(NetworkHelper network);
// `data`.`connection_status` of the membership details.
engine::Future<std::string> getYtconnectionStatus(NetworkHelper network);
// The one-time token (`data`) the membership page is opened with.
engine::Future<std::string> getOneTimeYTConnectionToken(NetworkHelper network);
engine::Future<models::Json> disconnectYtMembership(NetworkHelper network);

}  // namespace app::media_content
