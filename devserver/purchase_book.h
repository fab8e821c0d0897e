#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>

namespace devserver {

// What the sample back-end knows of buying: the gateway orders, the QR codes and the purchases
// they became. Given a file, all of it is kept there across runs, as a back-end keeps its
// orders (ids go on from the last one); without one it lasts for the run. Handlers of many
// connections use it at once.
//
// An order or code holds the fields the app sent to create it (`itemid`, `itemtype`,
// `pricing_plan_id`, `installment_no`, ...); paying it makes a purchase of the same fields.
class PurchaseBook {
 public:
  explicit PurchaseBook(std::filesystem::path file);
  ~PurchaseBook();
  PurchaseBook(const PurchaseBook&) = delete;
  PurchaseBook& operator=(const PurchaseBook&) = delete;

  // A new order ("order_<n>", or "sub_<n>" for a subscription), PENDING, made now.
  std::string openOrder(bool subscription, const nlohmann::ordered_json& fields);
  // The order as kept ({"fields", "status", "createdAt", "amount"}), none for an unknown id.
  std::optional<nlohmann::ordered_json> order(const std::string& id) const;
  // What the checkout page was asked to charge for the order.
  void chargeOrder(const std::string& id, const std::string& amount);
  // Settles an order; PROCESSED makes it the student's purchase (once). False for an unknown id.
  bool settleOrder(const std::string& id, const std::string& status);
  // A cancel leaves a PROCESSED order as it is; none for an unknown id, else the status after.
  std::optional<std::string> cancelOrder(const std::string& id);

  // A new QR code ("qr_<n>") for the body the app sent.
  std::string openQr(const nlohmann::ordered_json& body);
  // Whether the code was paid; none for an unknown code.
  std::optional<bool> qrPaid(const std::string& id) const;
  // Pays the code (once): its body becomes the student's purchase. False for an unknown code.
  bool payQr(const std::string& id);

  // A purchase made without a gateway (a free enrolment): `fields` as the app sent them.
  void addPurchase(const std::string& userId, const nlohmann::ordered_json& fields, const std::string& amount);
  // The next purchase-record or address id.
  int nextRecord();

  // The student's purchases, oldest first: {"purchaseid", "userid", "itemid", "itemtype", "amount",
  // "datetime", "enddatetime", "fields"}.
  nlohmann::ordered_json purchasesOf(const std::string& userId) const;
  // The ids of the courses (any course kind) the student bought.
  std::set<std::string> coursesOf(const std::string& userId) const;

 private:
  struct Impl;
  mutable std::mutex mutex_;
  std::unique_ptr<Impl> impl_;
};

// Whether an item type code names a course of some kind (classic, folder, linked).
bool isCourseItemType(const std::string& itemType);

}  // namespace devserver
