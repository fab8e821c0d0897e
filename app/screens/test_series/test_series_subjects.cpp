/*
 * Shows the subjects of one series once the stored configuration has been read, since a setting
 * there decides whether the subject with id -1 appears. build() filters a copy of the subjects,
 * turns each into a tile whose tap opens its tests through mainTestTitle(), and lays the tiles out
 * as a grid or, for a test pass, as cards under a header band.
 */
#include "app/screens/test_series/test_series_subjects.h"

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/helpers/test_series_rules.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/purchased_course/course_tree_cards.h"
#include "app/screens/test_series/open_test_series.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/screen_context.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using Subjects = std::vector<models::TestSeriesSubjectDataModel>;
using Configuration = std::shared_ptr<const ConfigurationModel>;

Subjects shownSubjects(Subjects subjects, const std::optional<std::string>& showUncategorized) {
  // An optional without a value never equals "0", so a missing setting hides nothing: of the ids
  // -1 and 7, both stay for no value or "1", and only 7 stays for "0".
  if (showUncategorized == "0") std::erase_if(subjects, [](const auto& subject) { return subject.subjectid == "-1"; });
  return subjects;
}

ViewRef TestSeriesSubjects::_cardHeaderWidget() const {
  // A radius of 40 on a box of 80 by 80 cuts the logo to a circle.
  auto logo = ClipRRect({.borderRadius = BorderRadius::circular(40),
                         .child = ImageBuilder({.imageUrl = test_series::text(series.logo), .height = 80, .width = 80,
                                                .cornerRadius = 40})});
  auto title = Text(test_series::text(series.title), {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}});
  return test_pass_look::band(Card({.color = Colors::white,
                                    .borderRadius = BorderRadius::circular(12),
                                    .child = Padding({.padding = EdgeInsets::all(15),
                                                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                       .children = {Row({.children = {logo, SizedBox({.width = 12}),
                                                                                                      Expanded({.child = title})}}),
                                                                                    SizedBox({.height = 10}),
                                                                                    test_pass_look::featureLines(series)}})})}));
}

ViewRef TestSeriesSubjects::build(BuildContext& context) const {
  // The builder and the tap handlers can run after build() has returned, so they hold a copy of
  // the view instead of this.
  const TestSeriesSubjects self = *this;
  const bool tablet = UIHelper::isTabletScreen(context);
  auto subjectsView = FutureBuilder<Configuration>({
      .start = [] { return storage::LocalRepo().getConfiguration(); },
      .builder = [self, tablet](BuildContext& context, const AsyncSnapshot<Configuration>& snapshot) -> ViewRef {
        // Two cases keep the spinner: no data yet, and data that is a null configuration. Both
        // must be ruled out before the double dereference below.
        if (!snapshot.data || !*snapshot.data) return Center({.child = CircularProgressIndicator()});
        const Subjects shown = shownSubjects(self.subjects, (*snapshot.data)->testRemoteConfig.SHOW_UNCATEGORIZED_SUBJECT);
        // Gives each tile its own tap handler. The subject is captured by copy because the shown
        // list ends with the builder, before a tap can come.
        auto open = [&context, self](const models::TestSeriesSubjectDataModel& subject) {
          return [&context, self, subject] { moveTo(context, mainTestTitle(self.series, subject.subjectid, self.isTestPass)); };
        };
        Views tiles;
        for (const auto& subject : shown) {
          if (self.isTestPass)
            tiles.push_back(std::make_shared<TestpassSubjectCard>(subject.subjectLogo, subject.subjectName, open(subject)));
          else
            tiles.push_back(SubjectCard(subject.subjectLogo, subject.subjectName, open(subject)));
        }
        // Returned without a scroll view, as the test-pass body below already wraps it in one.
        if (self.isTestPass) return Column({.children = std::move(tiles)});
        // The aspect ratio is width over height: a tile 180 wide is 180 high on a tablet and 200
        // high elsewhere.
        return GridView({.maxCrossAxisExtent = 250, .childAspectRatio = tablet ? 1.0 : 0.9, .mainAxisSpacing = 10,
                         .crossAxisSpacing = 10},
                        std::move(tiles), {.padding = EdgeInsets::all(10)});
      }});
  ViewRef body = subjectsView;
  // The band and the heading stand outside the FutureBuilder, so they show while the configuration
  // is still loading.
  if (isTestPass)
    body = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {_cardHeaderWidget(), test_pass_look::mockTestsHeading(), subjectsView}}));
  return CustomScaffold({.body = body, .title = test_series::text(series.title)});
}

ViewRef TestpassSubjectCard::build(BuildContext&) const {
  return test_pass_look::rowCard({.key = "testpass-subject-" + subjectName, .logo = subjectLogo, .title = subjectName, .onTap = onTap});
}

}  // namespace app
