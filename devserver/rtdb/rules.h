#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "devserver/rtdb/tokens.h"
#include "devserver/rtdb/tree.h"

namespace devserver::rtdb {

// One location a request replaces: PUT and DELETE give one, a multi-path PATCH one per key.
struct Write {
  Path path;
  Value value;
};

// The sample rules. Reading needs a signed-in client, except the published version and guest
// switches (data/ios and below), which the sign-in screen reads before anyone is signed in.
// A student writes only where the paths
// put the student's own id: under their own uid (helpChats/{uid}, userLogins/{uid}, presence,
// leaderboard and poll answers keyed user_{uid}), or a record whose author field is their uid
// (chat, live and comment messages, hand-raise requests), a live message only unpinned; to a comment's replies anyone may add
// replies of their own, in a write of the whole list that keeps the others. The institute's nodes (broadcasts,
// switches, versions, running polls, calls, pinned messages) take admin tokens only.
bool mayRead(const std::optional<TokenClaims>& auth, const Path& path);
bool mayWrite(const std::optional<TokenClaims>& auth, const std::vector<Write>& writes, const Tree& tree, std::int64_t nowMs);

}  // namespace devserver::rtdb
