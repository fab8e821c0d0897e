/*
 * Reads the purchase history leniently and writes it back. The plain keys are driven by one table
 * used in both directions, while the course and test series lists are converted element by element
 * through their own models. The reply model wraps a list of purchases in the same manner. Plain
 * values that are none are written as null, but a list that is none has its key left out.
 */
#include "app/models/buying/my_purchase_data.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// The plain keys in the record's order: a text read tolerantly or a value carried whole.
struct PurchaseKey {
  const char* key;
  // Exactly one of the two member pointers must be set in each entry: fromJson and toJson test
  // text and otherwise use carried without a check.
  std::optional<std::string> MyPurchaseDataModel::*text = nullptr;
  JsonValue MyPurchaseDataModel::*carried = nullptr;
};
// Entries for carried values pass nullptr for text first, as itemtypeid does. Adding a plain key
// takes a member and a line here, with no change to the conversion code.
const PurchaseKey kKeys[] = {
    {"purchaseid", &MyPurchaseDataModel::purchaseid},
    {"invoice_url", &MyPurchaseDataModel::invoiceUrl},
    {"download_link", &MyPurchaseDataModel::downloadLink},
    {"transactionid", &MyPurchaseDataModel::transactionid},
    {"datetime", &MyPurchaseDataModel::datetime},
    {"enddatetime", &MyPurchaseDataModel::enddatetime},
    {"itemid", &MyPurchaseDataModel::itemid},
    {"itemtypeid", nullptr, &MyPurchaseDataModel::itemtypeid},
    {"itemtype", &MyPurchaseDataModel::itemtype},
    {"folder_wise_course", nullptr, &MyPurchaseDataModel::folderWiseCourse},
    {"certificate_url", &MyPurchaseDataModel::certificateUrl},
    {"subscription_status", nullptr, &MyPurchaseDataModel::subscriptionStatus},
    {"is_invoice_signed", &MyPurchaseDataModel::isInvoiceSigned},
};

}  // namespace

MyPurchaseDataModel MyPurchaseDataModel::fromJson(const Json& map) {
  MyPurchaseDataModel purchase;
  for (const auto& field : kKeys) {
    // The pointer that is set picks the reader: readText for optional texts, readAny for values
    // kept in their JSON form.
    if (field.text) purchase.*field.text = readText(map, field.key);
    else purchase.*field.carried = readAny(map, field.key);
  }
  purchase.coursedt = readList(map, "coursedt", [](const Json& course) { return AllCourseData::fromJson(course); });
  purchase.testseriesdt = readList(map, "testseriesdt", TestSeriesData::fromJson);
  return purchase;
}

Json MyPurchaseDataModel::toJson() const {
  Json map = Json::object();
  for (const auto& field : kKeys) map[field.key] = field.text ? orNull(this->*field.text) : (this->*field.carried).json();
  // An empty list is still written, as [], so it stays distinct from a list that is none. The
  // course() accessor returns a null pointer in both cases.
  if (coursedt) {
    Json list = Json::array();
    for (const auto& course : *coursedt) list.push_back(course.toJson());
    map["coursedt"] = std::move(list);
  }
  if (testseriesdt) {
    Json list = Json::array();
    for (const auto& series : *testseriesdt) list.push_back(series.toJson());
    map["testseriesdt"] = std::move(list);
  }
  return map;
}

MyPurchaseResponseModel MyPurchaseResponseModel::fromJson(const Json& map) {
  MyPurchaseResponseModel reply;
  reply.status = readInt(map, "status");
  reply.msg = readText(map, "msg");
  reply.data = readList(map, "data", MyPurchaseDataModel::fromJson);
  reply.message = readText(map, "message");
  return reply;
}

Json MyPurchaseResponseModel::toJson() const {
  Json map = Json::object();
  map["status"] = orNull(status);
  map["msg"] = orNull(msg);
  // The same rule as for the purchase lists: data that is none leaves no key, while status, msg
  // and message are written as null.
  if (data) {
    Json list = Json::array();
    for (const auto& purchase : *data) list.push_back(purchase.toJson());
    map["data"] = std::move(list);
  }
  map["message"] = orNull(message);
  return map;
}

}  // namespace app::models
