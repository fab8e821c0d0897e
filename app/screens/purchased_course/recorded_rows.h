#pragma once

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "engine/views/stateless_view.h"

namespace app {

struct RecordedCardOptions {
  models::CourseRecordData item;
  bool isPurchased = false;
  bool isFree = false;
  bool isFolderWise = false;
  models::AllCourseData course;
  // The PDF card may be shown without a course (a free course's document).
  bool hasCourse = true;
};

// A recorded video: its picture, title, the view-PDF control when it has PDFs, and "Watch " with
// its attached test and quiz. A locked item (neither bought nor free) shows a lock, says why on a
// tap of the card and opens nothing.
class CourseRecordedVideoCard final : public engine::StatelessView, public RecordedCardOptions {
 public:
  explicit CourseRecordedVideoCard(RecordedCardOptions options) : RecordedCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A link's row: a tap opens its page as a folder course's link item does (in the app, or outside
// it when the configuration says so); a lock when neither bought nor free.
class CourseRecordedLinkCard final : public engine::StatelessView, public RecordedCardOptions {
 public:
  explicit CourseRecordedLinkCard(RecordedCardOptions options) : RecordedCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A document: held back with "Accessible on : " until its release moment has passed, then its
// view-PDF control opens the PDF sheet and the viewer on the item's own file.
class CourseRecordedPDFCard final : public engine::StatelessView, public RecordedCardOptions {
 public:
  explicit CourseRecordedPDFCard(RecordedCardOptions options) : RecordedCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  // No release date, or its moment (`strtotime`, seconds since 1970 UTC) has passed.
  bool isReleased() const;
  models::CourseWiseDownloadData bucket() const;
};

// The row of one recorded item by its material type; any other kind shows its title.
engine::ViewRef recordedRow(const models::CourseRecordData& item, bool isPurchased, const models::AllCourseData& course);

}  // namespace app
