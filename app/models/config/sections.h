#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `sections` section of the remote configuration: the toolbar buttons. Values are kept as they
// arrived; the screen that uses one applies its own default.
struct Sections {
  ConfigValue TOOLBAR_SEARCH;
  ConfigValue TOOLBAR_NOTIFICATION;
  ConfigValue TOOLBAR_BROADCAST;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static Sections fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const Sections&) const = default;
};

}  // namespace app
