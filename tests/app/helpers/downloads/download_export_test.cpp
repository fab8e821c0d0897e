/*
 * Exports files to the user's Documents folder, either fetched from a local test server or written
 * from bytes given by the caller. The fixture points the documents directory into its own data
 * folder, so nothing reaches the real one.
 */
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "app/helpers/downloads/download_helper.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ExportTest : public testing::ApiFixture {
 protected:
  // The base set-up runs first because dataHome belongs to it; TearDown undoes the steps in
  // reverse order.
  void SetUp() override {
    ApiFixture::SetUp();
    ::setenv("XDG_DOCUMENTS_DIR", (dataHome / "Documents").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ApiFixture::TearDown();
  }
  std::string link(const std::string& name) { return server.rootUrl() + "files/pdf/" + name + ".pdf"; }
  static std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ExportTest, FetchesTheLinkIntoTheDocumentsFolder) {
  auto answer = wait(DownloadHelper::exportToDevice("Week 1: Notes (2)", DownloadContentType::pdf, link("week1")));
  // The colon and both brackets each become one space, so a double space follows "Week 1". The
  // answer is a short path for display, not the full one.
  EXPECT_EQ(answer, "Documents/Week 1  Notes  2 .pdf");
  EXPECT_EQ(contentOf(dataHome / "Documents" / "Week 1  Notes  2 .pdf").substr(0, 8), "%PDF-1.4");
}

TEST_F(ExportTest, GivenBytesAndFailures) {
  // The type "others" has no extension of its own, so "txt" comes from the link. Without a link,
  // as below, the export fails.
  EXPECT_EQ(wait(DownloadHelper::exportToDevice("a", DownloadContentType::others, "https://h/x/file.txt", "hello")), "Documents/a.txt");
  EXPECT_EQ(contentOf(dataHome / "Documents" / "a.txt"), "hello");
  auto invalid = failure<std::runtime_error>(DownloadHelper::exportToDevice("a", DownloadContentType::others, std::nullopt));
  ASSERT_TRUE(invalid);
  EXPECT_STREQ(invalid->what(), "Invalid content type for export");
  auto missing = failure<std::runtime_error>(DownloadHelper::exportToDevice("m", DownloadContentType::pdf, link("missing")));
  ASSERT_TRUE(missing);
  EXPECT_STREQ(missing->what(), "Error while exporting");
  // A failed fetch must not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(dataHome / "Documents" / "m.pdf"));
}

}  // namespace
}  // namespace app
