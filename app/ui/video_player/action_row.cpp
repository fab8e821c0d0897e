/*
 * Decides which action chips a player shows, builds them and lays them out for the host. The tests
 * combine the configuration, the item, the course and the host, and build asks them in turn. Taps
 * are handled later: a PDF goes to PdfOnPlayerBloc, a quiz to QuizHelper and a download to
 * downloadFromPlayer.
 */
#include "app/ui/video_player/action_row.h"

#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/helpers/page_route.h"
#include "app/helpers/quiz_helper.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "app/ui/video_player/mark_as_complete_button.h"
#include "app/ui/video_player/player_action_chip.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Points into the row's shared configuration, so the result is valid only while that configuration
// is held. It is null when there is none.
const CourseRemoteConfig* courseSection(const ActionRowOptions& row) {
  return row.configuration ? &row.configuration->courseRemoteConfig : nullptr;
}

void openPdf(BuildContext& context, std::string link) { context.read<PdfOnPlayerBloc>().add(OpenPdfEvent{std::move(link)}); }

// One PDF opens at once; two offer the choice.
void _clickonPdf(BuildContext& context, const models::CourseRecordData& item) {
  const std::string first = models::textOrBlank(item.pdfLink), second = models::textOrBlank(item.pdfLink2);
  if (!first.empty() && !second.empty()) {
    // The builder holds copies of both links, since it may run after this function has returned.
    BottomSheetHelper().showCustomBottomSheet(context, true, [first, second](BuildContext& sheet) -> ViewRef {
      auto choose = [&sheet](std::string link) {
        return [&sheet, link] {
          // The bloc is looked up before the pop, because the sheet's context may no longer serve
          // for a look-up once the sheet is closed.
          auto& bloc = sheet.read<PdfOnPlayerBloc>();
          Navigator::of(sheet).pop();
          bloc.add(OpenPdfEvent{link});
        };
      };
      return std::make_shared<PdfOptionBottomSheet>(PdfOptionBottomSheetOptions{
          .showFirstPdf = true, .showSecondPdf = true, .onFirstPdf = choose(first), .onSecondPdf = choose(second)});
    }).ignore();
    return;
  }
  // A single link opens from whichever slot holds it. Two blanks do not get here from the chip,
  // which showsPdf hides in that case.
  openPdf(context, first.empty() ? second : first);
}

void openQuiz(BuildContext& context, const models::CourseRecordData& item) {
  QuizHelper::openQuiz(context, models::textOrBlank(item.quizTitleId), models::textOrBlank(item.title));
}

}  // namespace

bool ActionRow::showsDownload() const {
  if (host == ActionRowHost::desktopPlayer && isDownloadedFile) return false;
  // The helper is asked even when the configuration or the course is missing, and then receives a
  // null pointer for it.
  return DownloadHelper::isVideoDownloadableEnable(courseSection(*this), course ? &*course : nullptr);
}

bool ActionRow::showsPdf() const {
  const auto* section = courseSection(*this);
  // The setting is compared as text, so a value other than "1" hides the chip. The item check also
  // lets build dereference contentItem once this test has passed.
  if (!section || section->OPEN_PDF_BELOW_VIDEO != "1" || !contentItem) return false;
  return !models::textOrBlank(contentItem->pdfLink).empty() || !models::textOrBlank(contentItem->pdfLink2).empty();
}

bool ActionRow::showsQuiz() const {
  if (!contentItem) return false;
  const std::string quiz = models::textOrBlank(contentItem->quizTitleId);
  // "-1" counts as no quiz, just as a blank id does, while an id such as "42" shows the chip.
  return !quiz.empty() && quiz != "-1";
}

bool ActionRow::showsCompletion() const {
  const auto* section = courseSection(*this);
  // The course is required as well as the item, because build dereferences both for the completion
  // button.
  if (!section || section->VIDEO_MARK_AS_COMPLETE != "1" || !contentItem || !course) return false;
  // Each host heeds its own flag: isDownloadedFile has no effect outside the desktop player, and
  // hideCompletion has none inside it.
  return host == ActionRowHost::desktopPlayer ? !isDownloadedFile : !hideCompletion;
}

ViewRef ActionRow::build(BuildContext& context) const {
  const auto& theme = FlavorConfig::instance().playerThemeConfig;
  // Copies just the options part of this view, so the tap handlers own their data and do not
  // depend on the view still existing.
  const ActionRowOptions row = *this;
  Views chips;
  if (showsDownload())
    chips.push_back(buildActionWidget(theme, PlayerActionType::downloadVideo,
                                      [row, &context] { downloadFromPlayer(context, row).ignore(); }, "Download Video"));
  if (showsPdf())
    chips.push_back(buildActionWidget(theme, PlayerActionType::viewPdf,
                                      [item = *contentItem, &context] { _clickonPdf(context, item); }, "View PDF"));
  if (showsQuiz())
    chips.push_back(buildActionWidget(theme, PlayerActionType::attemptQuiz, [row, &context] {
      // The hook is optional and runs before the quiz opens. The item is present here because
      // showsQuiz passed on the same options.
      if (row.beforeQuiz) row.beforeQuiz();
      openQuiz(context, *row.contentItem);
    }, "Attempt Quiz"));
  if (showsCompletion()) {
    chips.push_back(std::make_shared<MarkAsCompleteButton>(*contentItem, *course));
    chips.push_back(SizedBox({.width = 10}));
  }
  // The desktop player's side panel is a third of the window (or a narrow window's width): its
  // chips wrap onto more lines, so that none sits out of reach beyond the panel's edge.
  ViewRef laidOut;
  if (host == ActionRowHost::desktopPlayer)
    laidOut = Wrap({.spacing = 8, .runSpacing = 8, .children = std::move(chips)});
  else
    laidOut = std::make_shared<SingleChildScrollView>(Row({.children = std::move(chips)}),
                                                      ScrollViewOptions{.scrollDirection = engine::Axis::horizontal});
  return Padding({.padding = EdgeInsets::only(0, 10, 0, 0), .child = std::move(laidOut)});
}

}  // namespace app
