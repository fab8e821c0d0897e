/*
 * Keeps orders, QR codes and purchases in one JSON document, read at construction and written back
 * whole after changes. Orders and QR codes are opened first and become purchases once settled or
 * paid; a purchase can also be added directly. Public methods take the mutex, while the Impl
 * helpers neither lock nor save on their own, so a caller must hold the lock and call save() after
 * them.
 */
#include "devserver/purchase_book.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "devserver/kept_file.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The kept document, {"next", "nextRecord", "orders", "qr", "purchases"}, with what a new book
// starts from filled in.
Json readBook(const std::filesystem::path& file) {
  // Keys are filled in one at a time, so a document with only some of them still loads. The
  // containers are also replaced when they have the wrong type; the counters are checked for
  // presence only.
  Json book = readKeptObject(file, "purchases");
  if (!book.contains("next")) book["next"] = 1;             // orders and QR codes
  if (!book.contains("nextRecord")) book["nextRecord"] = 41;  // purchase records and addresses
  if (!book.contains("nextPurchase")) book["nextPurchase"] = 9101;
  for (const char* map : {"orders", "qr"})
    if (!book.contains(map) || !book[map].is_object()) book[map] = Json::object();
  if (!book.contains("purchases") || !book["purchases"].is_array()) book["purchases"] = Json::array();
  return book;
}

std::string utc(std::chrono::system_clock::time_point when, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  // A format must expand to fewer than 32 characters, or the buffer's contents are unspecified;
  // the longest used here gives 20.
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

// Reads a field as text whatever its JSON type: "7" and 7 both give 7, and a missing key gives an
// empty string.
std::string text(const Json& fields, const char* key) {
  auto found = fields.find(key);
  if (found == fields.end()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

// The comparison is on strings; purchases store their type through text(), so a numeric 10 in the
// fields matches as well.
bool isCourseItemType(const std::string& itemType) { return itemType == "1" || itemType == "10" || itemType == "11" || itemType == "6"; }

struct PurchaseBook::Impl {
  Json book;
  std::filesystem::path file;

  void save() const { writeKept(file, book); }

  // Orders, subscriptions and QR codes draw on one counter, so a new book may give order_1, then
  // qr_2, then sub_3.
  std::string nextId(const char* prefix) {
    const int next = book["next"].get<int>();
    book["next"] = next + 1;
    return std::string(prefix) + std::to_string(next);
  }

  // Appends a purchase that keeps the submitted fields whole beside the values drawn from them. It
  // ends 365 days of 24 hours later, so one made on 2024-01-01 ends on 2024-12-31, 2024 being a
  // leap year.
  void purchase(const std::string& userId, const Json& fields, const std::string& amount) {
    const auto now = std::chrono::system_clock::now();
    const int id = book["nextPurchase"].get<int>();
    book["nextPurchase"] = id + 1;
    book["purchases"].push_back(Json{{"purchaseid", std::to_string(id)},
                                     {"userid", userId},
                                     {"itemid", text(fields, "itemid")},
                                     {"itemtype", text(fields, "itemtype")},
                                     {"amount", amount},
                                     {"datetime", utc(now, "%Y-%m-%d %H:%M:%S")},
                                     {"enddatetime", utc(now + std::chrono::hours(24 * 365), "%Y-%m-%d %H:%M:%S")},
                                     {"fields", fields}});
  }
};

// The file is read only here; edits made to it while the book is open are not seen, and the next
// save replaces them. A file that is not a JSON object makes construction throw.
PurchaseBook::PurchaseBook(std::filesystem::path file) : impl_(std::make_unique<Impl>(Impl{readBook(file), file})) {}

PurchaseBook::~PurchaseBook() = default;

std::string PurchaseBook::openOrder(bool subscription, const Json& fields) {
  std::lock_guard lock(mutex_);
  const std::string id = impl_->nextId(subscription ? "sub_" : "order_");
  // The amount stays empty until chargeOrder fills it in, and settling copies whatever is there
  // into the purchase.
  impl_->book["orders"][id] = Json{{"fields", fields},
                                   {"status", "PENDING"},
                                   {"createdAt", utc(std::chrono::system_clock::now(), "%Y-%m-%dT%H:%M:%SZ")},
                                   {"amount", ""}};
  impl_->save();
  return id;
}

std::optional<Json> PurchaseBook::order(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const Json& orders = impl_->book["orders"];
  auto found = orders.find(id);
  if (found == orders.end()) return std::nullopt;
  // Returned as a copy, since the book may change as soon as the lock is released.
  return *found;
}

void PurchaseBook::chargeOrder(const std::string& id, const std::string& amount) {
  std::lock_guard lock(mutex_);
  Json& orders = impl_->book["orders"];
  auto found = orders.find(id);
  // An unknown id is ignored without a word to the caller, unlike in settleOrder, which returns
  // false.
  if (found == orders.end()) return;
  (*found)["amount"] = amount;
  impl_->save();
}

bool PurchaseBook::settleOrder(const std::string& id, const std::string& status) {
  std::lock_guard lock(mutex_);
  Json& orders = impl_->book["orders"];
  auto found = orders.find(id);
  if (found == orders.end()) return false;
  Json& order = *found;
  // Worked out before the status is overwritten: only a change into PROCESSED records a purchase,
  // so settling as PROCESSED twice in a row records one.
  const bool paidNow = status == "PROCESSED" && order["status"] != "PROCESSED";
  order["status"] = status;
  if (paidNow) impl_->purchase(text(order["fields"], "userid"), order["fields"], order.value("amount", ""));
  impl_->save();
  return true;
}

std::optional<std::string> PurchaseBook::cancelOrder(const std::string& id) {
  std::lock_guard lock(mutex_);
  Json& orders = impl_->book["orders"];
  auto found = orders.find(id);
  if (found == orders.end()) return std::nullopt;
  // A processed order keeps its status, so the caller must read the returned one to learn whether
  // the cancellation took hold.
  if ((*found)["status"] != "PROCESSED") (*found)["status"] = "CANCELLED";
  impl_->save();
  return (*found)["status"].get<std::string>();
}

std::string PurchaseBook::openQr(const Json& body) {
  std::lock_guard lock(mutex_);
  const std::string id = impl_->nextId("qr_");
  impl_->book["qr"][id] = Json{{"fields", body}, {"paid", false}};
  impl_->save();
  return id;
}

std::optional<bool> PurchaseBook::qrPaid(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const Json& codes = impl_->book["qr"];
  auto found = codes.find(id);
  if (found == codes.end()) return std::nullopt;
  return (*found)["paid"].get<bool>();
}

bool PurchaseBook::payQr(const std::string& id) {
  std::lock_guard lock(mutex_);
  Json& codes = impl_->book["qr"];
  auto found = codes.find(id);
  if (found == codes.end()) return false;
  Json& code = *found;
  // Paying again still returns true but adds no second purchase; false means only that the id is
  // unknown. The amount comes from the fields the code was opened with.
  if (!code["paid"].get<bool>()) {
    code["paid"] = true;
    impl_->purchase(text(code["fields"], "userid"), code["fields"], text(code["fields"], "amount"));
    impl_->save();
  }
  return true;
}

void PurchaseBook::addPurchase(const std::string& userId, const Json& fields, const std::string& amount) {
  std::lock_guard lock(mutex_);
  impl_->purchase(userId, fields, amount);
  impl_->save();
}

int PurchaseBook::nextRecord() {
  std::lock_guard lock(mutex_);
  const int next = impl_->book["nextRecord"].get<int>();
  impl_->book["nextRecord"] = next + 1;
  // Saved before the number is handed out, so a book reopened from its file goes on after it. A
  // new book starts at 41.
  impl_->save();
  return next;
}

Json PurchaseBook::purchasesOf(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  // Starts as an array so that a user without purchases gets an empty list, not null.
  Json mine = Json::array();
  for (const Json& purchase : impl_->book["purchases"])
    if (purchase.value("userid", "") == userId) mine.push_back(purchase);
  return mine;
}

// Takes no lock itself, as it works on the copy that purchasesOf makes under the lock. The set
// lists a course bought twice once, and the end date plays no part.
std::set<std::string> PurchaseBook::coursesOf(const std::string& userId) const {
  std::set<std::string> ids;
  for (const Json& purchase : purchasesOf(userId))
    if (isCourseItemType(purchase.value("itemtype", ""))) ids.insert(purchase.value("itemid", ""));
  return ids;
}

}  // namespace devserver
