/*
 * Pins how YouTube addresses are recognised and how the video id is taken from them. Two readers
 * of the id exist and differ on purpose in these tables: getVideoIdFromYoutubeUrl searches the
 * whole text and gives an empty id when it finds none, while _getYouTubeVideoId starts at the
 * beginning and hands the text back. A change to one must not be copied to the other without
 * checking both tables.
 */
#include "app/helpers/youtube_links.h"

#include <gtest/gtest.h>

namespace app::UIHelper {
namespace {

struct IdCase {
  const char* url;
  const char* id;
};

class YoutubeId : public ::testing::TestWithParam<IdCase> {};

// Runs once for each IdCase below and prints the address when it fails.
TEST_P(YoutubeId, IsFound) { EXPECT_EQ(getVideoIdFromYoutubeUrl(GetParam().url), GetParam().id) << GetParam().url; }

// A text of eleven characters or fewer, such as "short", is returned as the id without further
// checks; the twelve-character one must be an address and gives nothing. In an address the id ends
// before "?", "&", "#" or a line break, and the v parameter need not come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, YoutubeId,
    ::testing::Values(IdCase{"", ""}, IdCase{"dQw4w9WgXcQ", "dQw4w9WgXcQ"}, IdCase{"short", "short"},
                      // Twelve characters that are no address.
                      IdCase{"abcdefghijkl", ""}, IdCase{"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
                      IdCase{"https://m.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "dQw4w9WgXcQ"},
                      IdCase{"http://youtu.be/dQw4w9WgXcQ?si=x", "dQw4w9WgXcQ"},
                      IdCase{"https://www.youtube.com/embed/dQw4w9WgXcQ#t", "dQw4w9WgXcQ"},
                      IdCase{"https://www.youtube-nocookie.com/v/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
                      IdCase{"https://www.youtube.com/live/dQw4w9WgXcQ?feature=share", "dQw4w9WgXcQ"},
                      IdCase{"https://youtube.com/watch?feature=player_embedded&v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
                      IdCase{"https://www.youtube.com/user/Channel/folder/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
                      IdCase{"see https://youtu.be/dQw4w9WgXcQ\nnext line", "dQw4w9WgXcQ"},
                      // Case-sensitive, and other hosts give nothing.
                      IdCase{"HTTPS://YOUTU.BE/dQw4w9WgXcQ", ""}, IdCase{"https://vimeo.com/123456789", ""}));

TEST(Youtube, AddressTestFromTheStart) {
  // The scheme may be missing, and the id is not checked: a lone "x" is enough.
  for (const char* url : {"https://www.youtube.com/watch?v=x", "youtu.be/x", "http://youtube.com/x", "www.youtube.com/a",
                          "youtu/x"})
    EXPECT_TRUE(isYoutubeUrl(url)) << url;
  // An address later in the text does not count, nor does another scheme or a host with nothing
  // after its slash.
  for (const char* url : {"", "see https://youtu.be/x", "https://vimeo.com/x", "youtube.com/", "ftp://youtube.com/x"})
    EXPECT_FALSE(isYoutubeUrl(url)) << url;
  EXPECT_FALSE(isYoutubeUrl(std::nullopt));
}

TEST(Youtube, Thumbnail) {
  EXPECT_EQ(getThumbnail(std::nullopt), "");
  // A bare id is built into the address of its thumbnail, while a text that is already some other
  // address is passed through unchanged.
  EXPECT_EQ(getThumbnail("dQw4w9WgXcQ"), "https://img.youtube.com/vi/dQw4w9WgXcQ/maxresdefault.jpg");
  EXPECT_EQ(getThumbnail("https://cdn.example.com/t.jpg"), "https://cdn.example.com/t.jpg");
}

// The plain player's reading: anchored at the start, any letter case, the text itself when no
// address is found.
TEST(Youtube, PlainPlayerIdFromTheStartOrTheTextItself) {
  // Upper-case addresses give their id here, and parameters before or after v are skipped. The
  // text beginning with "see" comes back whole, although the other reader finds the id in such a
  // text.
  struct Case {
    const char* text;
    const char* id;
  } cases[] = {{"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
               {"https://www.youtube.com/watch?feature=share&t=3&v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
               {"HTTPS://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ&t=1", "dQw4w9WgXcQ"},
               {"youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
               {"https://youtube.com/live/dQw4w9WgXcQ?si=x", "dQw4w9WgXcQ"},
               {"https://www.youtube.com/user/name/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
               {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
               {"see https://youtu.be/dQw4w9WgXcQ", "see https://youtu.be/dQw4w9WgXcQ"},
               {"https://vimeo.com/123456789", "https://vimeo.com/123456789"}};
  for (const auto& c : cases) EXPECT_EQ(_getYouTubeVideoId(c.text), c.id) << c.text;
}

}  // namespace
}  // namespace app::UIHelper
