/*
 * Turns the purchases in the PurchaseBook into the records the app's lists show: history entries,
 * the student's courses, and bought marks on course records about to be sent. The book supplies
 * ids and type codes, and the sample data, read again on each call, supplies the records behind
 * them. A bought item the sample lacks still gets a history entry, but is left out of the course
 * list.
 */
#include "devserver/routes/bought_items.h"

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The result points into `list`, which the caller must keep alive while using it.
const Json* byId(const Json& list, const std::string& id) {
  for (const Json& entry : list)
    if (entry.is_object() && entry.value("id", "") == id) return &entry;
  return nullptr;
}

// The record of what was bought as the purchase history shows it: the course's own record, or a
// course-shaped record of the store product or other item.
Json boughtRecord(const DataStore& data, const std::string& itemId, const std::string& itemType) {
  // The course list lives until the end of this if, and the record is copied out of it on return.
  // A course type whose id the sample lacks falls through to the plain record below.
  if (isCourseItemType(itemType))
    if (const Json courses = sampleCourses(data); const Json* course = byId(courses, itemId)) return *course;
  // The store's products, and those the search finds.
  Json products = data.read("payments/buying").value_or(Json::object()).value("products", Json::array());
  // Appended after the store's own products, so for an id in both lists byId finds the store's.
  for (const Json& found : data.read("catalogue/search").value_or(Json::object()).value("products", Json::array())) products.push_back(found);
  std::string title = "Item " + itemId, image;
  // Only type "5" is looked up among the products. Anything else, or an unknown product, keeps the
  // fallback title: id 42 reads "Item 42", with no image.
  if (const Json* product = itemType == "5" ? byId(products, itemId) : nullptr) {
    title = product->value("title", title);
    image = product->value("image", "");
  }
  return Json{{"id", itemId}, {"course_name", title}, {"exam_name", title}, {"type", itemType == "5" ? "STORE" : "ITEM"},
              {"course_thumbnail", image}};
}

}  // namespace

std::string askingStudent(const httplib::Request& req) {
  const std::string header = req.get_header_value("User-ID");
  return header.empty() ? req.get_param_value("userid") : header;
}

Json purchaseHistoryOf(const DataStore& data, const PurchaseBook& book, const std::string& userId) {
  Json history = Json::array();
  for (const Json& purchase : book.purchasesOf(userId)) {
    const std::string id = purchase.value("purchaseid", ""), itemId = purchase.value("itemid", ""),
                      itemType = purchase.value("itemtype", "");
    // Purchase "7" gets the invoice path "/invoices/7.html" and the transaction "pay_7". The path
    // sits in an "enc" object that the caller must still pass through served.
    history.push_back(Json{{"purchaseid", id},
                           {"invoice_url", {{"enc", "/invoices/" + id + ".html"}}},
                           {"download_link", ""},
                           {"transactionid", "pay_" + id},
                           {"datetime", purchase.value("datetime", "")},
                           {"enddatetime", purchase.value("enddatetime", "")},
                           {"itemid", itemId},
                           {"itemtypeid", itemType},
                           {"itemtype", isCourseItemType(itemType) ? "course" : itemType == "5" ? "store" : "item"},
                           {"folder_wise_course", itemType == "10" ? "1" : "0"},
                           {"amount", purchase.value("amount", "")},
                           {"certificate_url", ""},
                           {"subscription_status", ""},
                           {"is_invoice_signed", "0"},
                           {"coursedt", Json::array({boughtRecord(data, itemId, itemType)})}});
  }
  return history;
}

Json boughtCoursesOf(const DataStore& data, const PurchaseBook& book, const std::string& userId) {
  Json bought = Json::array();
  const Json courses = sampleCourses(data);
  // The ids come from a set of strings, so the courses are in text order ("10" before "9"), not in
  // order of purchase.
  for (const std::string& id : book.coursesOf(userId))
    if (const Json* course = byId(courses, id)) {
      Json mine = *course;
      mine["is_paid"] = "1";
      bought.push_back(std::move(mine));
    }
  return bought;
}

void markBoughtCourses(Json& value, const std::set<std::string>& courseIds) {
  if (courseIds.empty()) return;
  if (value.is_array()) {
    for (Json& entry : value) markBoughtCourses(entry, courseIds);
    return;
  }
  if (!value.is_object()) return;
  const auto id = value.find("id");
  if (value.contains("course_name") && id != value.end() && id->is_string() && courseIds.contains(id->get<std::string>())) {
    for (const char* flag : {"is_paid", "is_purchased"}) {
      auto found = value.find(flag);
      // is_paid is added where it is missing, is_purchased only changed where the record has it.
      // The flag is looked up anew on each round, because adding a key to an ordered_json can move
      // its entries.
      if (found == value.end() && std::string(flag) == "is_purchased") continue;
      // The flag keeps the kind of value the sample gives it (number or text).
      if (found != value.end() && found->is_number())
        *found = 1;
      else
        value[flag] = "1";
    }
  }
  // Goes on below a marked record too, so courses nested in another course are reached.
  for (auto& [key, child] : value.items())
    if (child.is_structured()) markBoughtCourses(child, courseIds);
}

}  // namespace devserver
