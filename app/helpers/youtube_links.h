#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::UIHelper {

// The video id of a YouTube address; a text of 11 characters or fewer is taken to be an id
// already. Empty when nothing is found.
std::string getVideoIdFromYoutubeUrl(std::optional<std::string_view> url);
// Whether the text starts like a YouTube address.
bool isYoutubeUrl(std::optional<std::string_view> url);
// The still image of a video id; a text holding "http" is returned as it is.
std::string getThumbnail(std::optional<std::string_view> idOrUrl);

// The id that follows a YouTube watch, embed, live, path or short-link address at the start of
// the text (any letter case); the text itself when none does, so a bare id passes.
std::string _getYouTubeVideoId(std::string_view text);

}  // namespace app::UIHelper
