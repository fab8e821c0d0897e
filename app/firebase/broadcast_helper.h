#pragma once

#include "engine/core/future.h"

namespace app {

// Copies the institute's new broadcasts meant for the signed-in student into the student's help
// chat. The sync mark in the database (the newest copied `postedAt`) follows the account to
// every device.
class BroadcastHelper {
 public:
  // Completes when the copies and the mark are written; fails with the first database error
  // (batches written before it stay, with the mark of the last of them).
  engine::Future<void> syncNewBroadcastMessages();
};

}  // namespace app
