/*
 * Progress of one broadcast sync, from syncing to either complete or error. The states carry no
 * data: the error text goes to the log, and the copied messages do not pass through here.
 */
#pragma once

#include <variant>

namespace app {

struct BroadcastInitial {
  bool operator==(const BroadcastInitial&) const = default;
};
struct SyncingBroadcastMessages {
  bool operator==(const SyncingBroadcastMessages&) const = default;
};
// Copying finished, or was skipped in review mode.
struct BroadcastSyncComplete {
  bool operator==(const BroadcastSyncComplete&) const = default;
};
struct BroadcastSyncError {
  bool operator==(const BroadcastSyncError&) const = default;
};

using BroadcastState = std::variant<BroadcastInitial, SyncingBroadcastMessages, BroadcastSyncComplete, BroadcastSyncError>;

}  // namespace app
