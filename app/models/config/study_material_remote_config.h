#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `study_material` section of the remote configuration: names, switches and positions of the
// study-material entries. Values are kept as they arrived; the screen that uses one applies its
// own default.
struct StudyMaterialRemoteConfig {
  ConfigValue EBOOKS_IN_STUDY_MATERIAL_NAME;
  ConfigValue EBOOKS_IN_STUDY_MATERIAL;
  ConfigValue NOTES_IN_STUDY_MATERIAL_NAME;
  ConfigValue NOTES_IN_STUDY_MATERIAL;
  ConfigValue STORE_IN_STUDY_MATERIAL_NAME;
  ConfigValue STORE_IN_STUDY_MATERIAL;
  ConfigValue STUDY_MATERIAL_SYLLABUS_NAME;
  ConfigValue STUDY_MATERIAL_SYLLABUS;
  ConfigValue WEB_STORE_IN_STUDY_MATERIAL_NAME;
  ConfigValue WEB_STORE_IN_STUDY_MATERIAL;
  ConfigValue EXTRA_FIELDS_IN_BOOK_ORDER;
  ConfigValue GRID_LAYOUT_IN_STORE;
  ConfigValue PDF_IN_STUDY_MATERIAL;
  ConfigValue WEB_STORE_IN_STUDY_MATERIAL_POSITION;
  ConfigValue STORE_IN_STUDY_MATERIAL_POSITION;
  ConfigValue NOTES_IN_STUDY_MATERIAL_POSITION;
  ConfigValue EBOOKS_IN_STUDY_MATERIAL_POSITION;
  ConfigValue STUDY_MATERIAL_SYLLABUS_POSITION;
  ConfigValue GRID_LAYOUT_IN_EXTERNAL_BOOKS;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static StudyMaterialRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const StudyMaterialRemoteConfig&) const = default;
};

}  // namespace app
