/*
 * Keeps account edits apart from the sample accounts and lays them over a copy whenever a snapshot
 * is asked for, so the loaded sample stays unedited. Updates merge into the changes and are saved
 * at once, under the same mutex that snapshots take.
 */
#include "devserver/account_book.h"

#include <nlohmann/json.hpp>

#include "devserver/kept_file.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The kept changes, {"accounts": {<userid>: {<field>: value}}}.
Json readChanges(const std::filesystem::path& file) {
  Json changes = readKeptObject(file, "accounts");
  // The methods below index this key without checking it, so a missing or wrongly typed value
  // becomes an empty object here.
  if (!changes.contains("accounts") || !changes["accounts"].is_object()) changes["accounts"] = Json::object();
  return changes;
}

}  // namespace

struct AccountBook::Impl {
  Json sample;
  Json changes;
  std::filesystem::path file;

  void save() const { writeKept(file, changes); }
};

AccountBook::AccountBook(const DataStore& data, std::filesystem::path file)
    : impl_(std::make_unique<Impl>(Impl{data.read("accounts").value_or(Json::object()), readChanges(file), file})) {
  if (!impl_->sample.contains("accounts") || !impl_->sample["accounts"].is_array()) impl_->sample["accounts"] = Json::array();
}

AccountBook::~AccountBook() = default;

Json AccountBook::snapshot() const {
  std::lock_guard lock(mutex_);
  Json doc = impl_->sample;
  Json unmatched = impl_->changes["accounts"];
  for (auto& account : doc["accounts"]) {
    const std::string id = account.value("userid", "");
    auto changed = unmatched.find(id);
    if (changed == unmatched.end()) continue;
    for (const auto& [field, value] : changed->items()) account[field] = value;
    // What is left after the loop are the ids the sample lacks, which become the appended
    // accounts.
    unmatched.erase(changed);
  }
  for (auto& [id, fields] : unmatched.items()) {
    Json account = fields;
    // Set after the fields are copied, so the id wins over a userid among them.
    account["userid"] = id;
    doc["accounts"].push_back(std::move(account));
  }
  return doc;
}

void AccountBook::update(const std::string& userId, const Json& fields) {
  std::lock_guard lock(mutex_);
  Json& kept = impl_->changes["accounts"][userId];
  if (!kept.is_object()) kept = Json::object();
  for (const auto& [field, value] : fields.items()) kept[field] = value;
  impl_->save();
}

}  // namespace devserver
