/*
 * Gathers what the solution screens share: the stored switch for showing question texts in a web
 * view, the order of a group's sections, and the widgets for a test's solution material. The three
 * functions don't call each other. solutionMedia leaves the choice of buttons to result_figures
 * and only adds the widgets and the screens they open.
 */
#include "app/screens/test_result/result_media.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

Future<bool> webviewInTestIos() {
  auto reading = storage::LocalRepo().getConfiguration();
  const auto configuration = co_await std::move(reading);
  // With no stored configuration the answer is false.
  co_return configuration && isOn(configuration->basicRemoteConfig.WEBVIEW_IN_TEST_IOS);
}

// The result points into `group` and copies only the names, so `group` must outlive it and its
// lists must stay in place.
std::vector<std::pair<std::string, const std::vector<models::QuestionDetails>*>> sectionsInOrder(
    const models::OverviewEntity& overview, const TestHelper::QuestionsBySection& group) {
  std::vector<std::pair<std::string, const std::vector<models::QuestionDetails>*>> sections;
  auto add = [&](const std::string& name) {
    auto found = group.find(name);
    if (found == group.end()) return;
    // Keeps each name once, which lets the second loop offer all of the group again. Overview
    // sections Maths, Physics, Maths with a group of Chemistry and Maths give Maths, then
    // Chemistry; Physics has no entry in the group and drops out.
    if (std::none_of(sections.begin(), sections.end(), [&](const auto& s) { return s.first == name; }))
      sections.emplace_back(name, &found->second);
  };
  for (const auto& section : overview.sectionOverviewEntityList) add(section.sectionName);
  for (const auto& [name, questions] : group) add(name);
  return sections;
}

Views solutionMedia(BuildContext& context, const models::TestTitleData& test, const std::string& saveFlag) {
  Views media;
  if (result_figures::testText(test.showSolutionsImage) == "1")
    media.push_back(Padding({.padding = EdgeInsets::symmetric(0, 8),
                             .child = ImageBuilder({.imageUrl = result_figures::testText(test.testSolutionsImage),
                                                    .cornerRadius = 10,
                                                    .aspectRatio = 16.0 / 9.0})}));
  Views buttons;
  if (auto video = result_figures::solutionVideo(test))
    buttons.push_back(PrimaryButton({.onPressed = [&context, url = *video] {
                                       moveTo(context, std::make_shared<GeneralVideoPlayer>(
                                                           GeneralVideoPlayerOptions{.url = url, .showAppBar = true, .autoPlay = false}));
                                     },
                                     .text = "View Video",
                                     .fontSize = 13}));
  for (const auto& pdf : result_figures::solutionPdfButtons(test))
    buttons.push_back(PrimaryButton({.onPressed = [&context, link = pdf.link, saveFlag] {
                                       moveTo(context, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(), "", "", link,
                                                                                     saveFlag));
                                     },
                                     .text = pdf.label,
                                     .fontSize = 13}));
  // An empty Wrap is not added, so a test without picture and buttons gives an empty list.
  if (!buttons.empty())
    media.push_back(Center({.child = Wrap({.spacing = 10, .runSpacing = 6, .children = std::move(buttons)})}));
  return media;
}

}  // namespace app
