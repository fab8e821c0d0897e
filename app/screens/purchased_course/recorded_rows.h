#pragma once

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "engine/views/stateless_view.h"

namespace app {

struct RecordedCardOptions {
  models::CourseRecordData item;
  bool isPurchased = false;
  bool isFree = false;
  bool isFolderWise = false;
  models::AllCourseData course;
};

// A recorded video's row: its title and a play mark; a tap plays it (a lock when neither
// bought nor free).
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

// A document's row; it opens the PDF viewer, which lands with the documents.
class CourseRecordedPDFCard final : public engine::StatelessView, public RecordedCardOptions {
 public:
  explicit CourseRecordedPDFCard(RecordedCardOptions options) : RecordedCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The row of one recorded item by its material type; any other kind shows its title.
engine::ViewRef recordedRow(const models::CourseRecordData& item, bool isPurchased, const models::AllCourseData& course);

}  // namespace app
