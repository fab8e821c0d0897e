#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "devserver/data_store.h"

namespace devserver {

// The accounts the back-end knows: the sample ones (data/accounts.json) with what students
// changed since, their profile edits and their sign-ups. Given a file, the changes are kept in it
// across runs, as a back-end keeps its accounts; without one they last for the run.
// Handlers of many connections use it at once.
class AccountBook {
 public:
  AccountBook(const DataStore& data, std::filesystem::path file);
  ~AccountBook();
  AccountBook(const AccountBook&) = delete;
  AccountBook& operator=(const AccountBook&) = delete;

  // The accounts document as of now: the sample's keys, each account with its changes, and the
  // accounts made by sign-ups after the sample ones.
  nlohmann::ordered_json snapshot() const;
  // Sets `fields` on the account `userId`; an id the book does not know becomes a new account
  // of those fields.
  void update(const std::string& userId, const nlohmann::ordered_json& fields);

 private:
  struct Impl;
  mutable std::mutex mutex_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
