/*
 * Recognises YouTube addresses by pattern, takes the video id out of them and builds the address
 * of a still image from an id. The functions are independent of each other and hold no state but
 * their patterns, each compiled once on first use.
 */
#include "app/helpers/youtube_links.h"

#include "platform/text/regex.h"
#include "platform/text/unicode_text.h"

namespace app::UIHelper {

std::string getVideoIdFromYoutubeUrl(std::optional<std::string_view> url) {
  if (!url || url->empty()) return "";
  // An id has 11 characters, so a text this short is returned unchecked, whatever it holds.
  if (platform::utf16Length(*url) <= 11) return std::string(*url);
  static const platform::Regex watchAddress(
      R"(https?://(?:m.)?(?:www\.)?(?:youtu\.be/|(?:youtube|youtube-nocookie)\.com/)"
      R"((?:watch|live/|\w+\?(?:feature=\w+.\w+&)?v=|v/|e/|embed/|user/(?:[\w#]+/)+))([^&#?\n]+))");
  const auto match = watchAddress.firstMatch(*url);
  return match ? *match->group(1) : "";
}

bool isYoutubeUrl(std::optional<std::string_view> url) {
  if (!url || url->empty()) return false;
  static const platform::Regex address(R"((https?://)?(www.)?youtu(be|.be)?(\.com)?/.+)");
  return address.matchAsPrefix(*url).has_value();
}

std::string getThumbnail(std::optional<std::string_view> idOrUrl) {
  if (!idOrUrl || idOrUrl->empty()) return "";
  // The test is for "http" anywhere in the text, not only at its start.
  if (idOrUrl->find("http") != std::string_view::npos) return std::string(*idOrUrl);
  return "https://img.youtube.com/vi/" + std::string(*idOrUrl) + "/maxresdefault.jpg";
}

std::string _getYouTubeVideoId(std::string_view text) {
  // The pattern is anchored to the start and captures exactly 11 id characters, so anything after
  // them is dropped.
  static const platform::Regex address(
      R"(^(?:https?://)?(?:www\.)?(?:youtube\.com/(?:[^/\s]+/\S+/|(?:v|e|embed|live)/|\S*?[?&]v=)|youtu\.be/))"
      R"(([A-Za-z0-9_-]{11}))",
      {.caseSensitive = false});
  const auto match = address.firstMatch(text);
  return match ? std::string(*match->group(1)) : std::string(text);
}

}  // namespace app::UIHelper
