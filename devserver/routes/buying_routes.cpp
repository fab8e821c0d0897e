/*
 * Serves the store's products, the delivery check, the purchase history, the invoices and the
 * ending of subscriptions. The fixed part comes from the "payments/buying" sample, read again for
 * each request that needs it; what was bought here comes from the PurchaseBook through
 * purchaseHistoryOf. The cancel route and the history route share one set of ended items, which
 * lasts as long as the handlers do.
 */
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "devserver/envelope.h"
#include "devserver/routes/bought_items.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The subscriptions the student ended during the run: their purchases read "CANCELLED" after.
struct CancelledSubscriptions {
  // httplib runs handlers on several threads, so itemIds is read and changed only with this held.
  std::mutex mutex;
  // Holds item ids, not purchase ids, so one cancel marks all history entries of that item.
  std::set<std::string> itemIds;
};

// Points into `products`, so the caller keeps the list in a local until the reply is made.
const Json* productById(const Json& products, const std::string& id) {
  for (const Json& product : products)
    if (product.value("id", "") == id) return &product;
  return nullptr;
}

std::string invoicePage(const std::string& id) {
  return "<!doctype html><html><body style=\"font-family:sans-serif\"><h2>Brightfen Tax Invoice</h2><p>Invoice no. INV-" + id +
         "</p><p>Billed to the student of purchase " + id + ".</p></body></html>";
}

}  // namespace

void addBuyingRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  // A missing sample reads as an empty object, so the lists come out empty and the routes still
  // answer. The handlers copy this lambda, which refers to the context's data store and not to a
  // local.
  auto sample = [&data] { return data.read("payments/buying").value_or(Json::object()); };
  // Shared by two handlers that outlive this function, hence a shared pointer captured by value.
  auto cancelled = std::make_shared<CancelledSubscriptions>();

  server.Get("/api/get/productlist", [sample, &settings](const httplib::Request& req, httplib::Response& res) {
    replyOk(res, served(sample().value("products", Json::array()), req, settings));
  });
  server.Get("/api/get/product_by_id", [sample, &settings](const httplib::Request& req, httplib::Response& res) {
    const Json products = sample().value("products", Json::array());
    const Json* product = productById(products, req.get_param_value("product_id"));
    if (!product) return refuse(res, 404, "No such product");
    replyOk(res, served(*product, req, settings));
  });

  // Delivering pins answer 200 in the body; every other pin is refused in the body's status.
  server.Get("/api/get/verify_pincode", [sample](const httplib::Request& req, httplib::Response& res) {
    const std::string pin = req.get_param_value("pincode");
    for (const Json& known : sample().value("delivering_pins", Json::array()))
      if (known.get<std::string>() == pin)
        return replyJson(res, 200, Json{{"status", 200}, {"message", "Delivery available"}, {"data", "Deliverable to " + pin}});
    replyJson(res, 200, Json{{"status", 400}, {"message", "We do not deliver to this pin code yet"}, {"data", ""}});
  });

  // The sample's purchases, then what the student bought here, newest last.
  server.Get("/api/get/get_all_purchases", [sample, cancelled, &settings, &data, &book = context.purchases](const httplib::Request& req,
                                                                                                           httplib::Response& res) {
    const std::string userId = req.get_param_value("userid");
    if (userId.empty()) return refuse(res, 400, "userid is required");
    Json purchases = sample().value("purchases", Json::array());
    for (Json& bought : purchaseHistoryOf(data, book, userId)) purchases.push_back(std::move(bought));
    // Runs over the joined list, because purchaseHistoryOf leaves its invoice addresses in the
    // "enc" form for this step.
    purchases = served(purchases, req, settings);
    std::lock_guard lock(cancelled->mutex);
    // Done last, so that it replaces the empty subscription_status the history gives; the sample's
    // own purchases are marked in the same way.
    for (Json& purchase : purchases)
      if (cancelled->itemIds.contains(purchase.value("itemid", ""))) purchase["subscription_status"] = "CANCELLED";
    replyOk(res, purchases);
  });
  server.Get("/api/purchases/generate-invoice-url", [](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("purchaseId");
    if (id.empty()) return refuse(res, 400, "purchaseId is required");
    // Leads to the invoice route below: purchase 12 gives "/invoices/12.html?signed=1" on the host
    // the client used. The query plays no part in matching that route.
    replyOk(res, Json{{"url", "http://" + req.get_header_value("Host") + "/invoices/" + id + ".html?signed=1"}});
  });
  // The pattern takes digits only, and the group holds them without the ".html"; another kind of
  // id finds no page here.
  server.Get(R"(/invoices/([0-9]+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(invoicePage(req.matches[1].str()), "text/html");
  });
  server.Post("/api/ytsubscription/cancel-subscription", [cancelled](const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object. That test
    // must come first, since value() throws on anything but an object.
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || body.value("item_id", "").empty() || body.value("item_type", "").empty())
      return refuse(res, 400, "item_id and item_type are required");
    std::lock_guard lock(cancelled->mutex);
    // A set, so ending the same subscription twice changes nothing and still succeeds.
    cancelled->itemIds.insert(body.value("item_id", ""));
    replyJson(res, 200, Json{{"status", 200}, {"message", "Subscription cancelled"}, {"data", Json::object()}});
  });
}

}  // namespace devserver
