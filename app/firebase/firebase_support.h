#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/models/auth/sign_in_data.h"
#include "engine/core/future.h"

// What the helper's operations share: the clock, the chat time text and the signed-in student.
namespace app::firebase_support {

// The loop's wall clock in ms since the epoch (the fake clock in tests).
std::int64_t nowMs();
// `ms` in local time as the chat bubbles show it ("hh:mm aa").
std::string userTime(std::int64_t ms);

// A key that comes with the data (a class's live key) as exactly one path segment: what the
// database would read as a separator or reserves is percent-encoded, so "L1/users" never names
// another class's node, and an empty key names a node of its own rather than the parent.
std::string segment(const std::string& key);

// Lets `work` run on its own; a failure is only logged, after `what`.
void runLogged(engine::Future<void> work, std::string what);

// The student of the stored session; fails with NotSignedIn when none is stored.
engine::Future<models::SignInData> signedInUser();

class NotSignedIn : public std::runtime_error {
 public:
  NotSignedIn() : std::runtime_error("no student is signed in") {}
};

}  // namespace app::firebase_support
