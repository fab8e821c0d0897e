/*
 * Carries the study-material names, switches and positions between JSON and a record; one table
 * names the keys for both directions.
 */
#include "app/models/config/study_material_remote_config.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = StudyMaterialRemoteConfig;

// SECTION_FIELD takes the key from the member's own name, so renaming a member also renames its
// JSON key. Rows are written in this order, which need not group a name, its switch and its
// position.
constexpr std::array<SectionField<Self>, 19> fields{{
    SECTION_FIELD(EBOOKS_IN_STUDY_MATERIAL_NAME),
    SECTION_FIELD(EBOOKS_IN_STUDY_MATERIAL),
    SECTION_FIELD(NOTES_IN_STUDY_MATERIAL_NAME),
    SECTION_FIELD(NOTES_IN_STUDY_MATERIAL),
    SECTION_FIELD(STORE_IN_STUDY_MATERIAL_NAME),
    SECTION_FIELD(STORE_IN_STUDY_MATERIAL),
    SECTION_FIELD(STUDY_MATERIAL_SYLLABUS_NAME),
    SECTION_FIELD(STUDY_MATERIAL_SYLLABUS),
    SECTION_FIELD(WEB_STORE_IN_STUDY_MATERIAL_NAME),
    SECTION_FIELD(WEB_STORE_IN_STUDY_MATERIAL),
    SECTION_FIELD(EXTRA_FIELDS_IN_BOOK_ORDER),
    SECTION_FIELD(GRID_LAYOUT_IN_STORE),
    SECTION_FIELD(PDF_IN_STUDY_MATERIAL),
    SECTION_FIELD(WEB_STORE_IN_STUDY_MATERIAL_POSITION),
    SECTION_FIELD(STORE_IN_STUDY_MATERIAL_POSITION),
    SECTION_FIELD(NOTES_IN_STUDY_MATERIAL_POSITION),
    SECTION_FIELD(EBOOKS_IN_STUDY_MATERIAL_POSITION),
    SECTION_FIELD(STUDY_MATERIAL_SYLLABUS_POSITION),
    SECTION_FIELD(GRID_LAYOUT_IN_EXTERNAL_BOOKS),
}};

}  // namespace

StudyMaterialRemoteConfig StudyMaterialRemoteConfig::fromJson(const models::Json& map) {
  StudyMaterialRemoteConfig section;
  // No row asks for Presence::required, so a section of {} reads as 19 empty values.
  readFields(map, section, fields);
  return section;
}

models::Json StudyMaterialRemoteConfig::toJson() const {
  models::Json map = models::Json::object();
  writeFields(map, *this, fields);
  return map;
}

}  // namespace app
