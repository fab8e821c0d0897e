/*
 * Serves the payment side of the sample back-end: orders and subscriptions, coupons, free
 * enrolments, QR payments and a hosted checkout. An order is opened by a create route, charged
 * when the checkout page is requested, and settled by that page's buttons, after which the status
 * route reports it; a QR code is likewise opened, shown and paid. The handlers keep nothing
 * themselves: that state lives in the shared PurchaseBook, while coupons and the gateway choice
 * are read from the sample data on each request.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/bought_items.h"
#include "devserver/routes/payment_page.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Multipart parts arrive in req.files, URL-encoded and query values in req.params, so both are
// tried and a part wins over a parameter. A field found in neither comes back as empty text, which
// the callers treat as missing.
std::string field(const httplib::Request& req, const char* name) {
  if (req.has_file(name)) return req.get_file_value(name).content;
  return req.get_param_value(name);
}

// Parsing with exceptions off turns malformed text into a discarded value. That and any JSON that
// isn't an object, such as a list, become null, so callers need a single is_null test.
Json jsonBody(const httplib::Request& req) {
  Json body = Json::parse(req.body, nullptr, false);
  return body.is_object() ? body : Json();
}

// Every text field of a form request, as the order and the purchase keep them.
Json formFields(const httplib::Request& req) {
  Json fields = Json::object();
  // A repeated name keeps its last value, and a multipart part replaces a parameter of the same
  // name, matching the preference in field().
  for (const auto& [name, value] : req.params) fields[name] = value;
  for (const auto& [name, part] : req.files) fields[name] = part.content;
  return fields;
}

// The description the app sends carries the student's state after "&&" for the gateway's
// records; the page shows what is bought.
std::string readableDescription(const std::string& description) { return description.substr(0, description.find("&&")); }

// Links are built on the Host the client used, so they lead back to this server under the name by
// which the client reached it.
std::string rootOf(const httplib::Request& req) { return "http://" + req.get_header_value("Host") + "/"; }

}  // namespace

void addPaymentRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  // The handlers hold references to the store and the book, so both must outlive the server. The
  // sample lambda is a local and is therefore copied into the handlers that use it.
  PurchaseBook& book = context.purchases;
  auto sample = [&data] { return data.read("payments/payments").value_or(Json::object()); };

  server.Post("/api/post/purchaseapiv5", [&book](const httplib::Request& req, httplib::Response& res) {
    if (field(req, "userid").empty() || field(req, "itemid").empty()) return refuse(res, 400, "userid and itemid are required");
    replyJson(res, 200, Json{{"status", 200}, {"message", "Purchase recorded"}, {"data", book.nextRecord()}});
  });

  server.Post("/api/post/savepaymentaddressdetails", [&book](const httplib::Request& req, httplib::Response& res) {
    if (jsonBody(req).is_null()) return refuse(res, 400, "a JSON address is required");
    replyJson(res, 200, Json{{"status", 200}, {"message", "Address saved"}, {"data", book.nextRecord()}});
  });

  // The gateway is the sample's own choice when it has one, else the one the app asks for.
  auto createOrder = [&book, sample](bool subscription) {
    // One handler body serves both create routes. The flag decides which of order_id and
    // subscription_id carries the new id; the other is sent as null, not left out.
    return [&book, sample, subscription](const httplib::Request& req, httplib::Response& res) {
      if (field(req, "userid").empty() || field(req, "itemid").empty()) return refuse(res, 400, "userid and itemid are required");
      std::string gateway = sample().value("gateway", "");
      // With no sample choice, a gatewayType of "cashfree" is used as sent, and an empty one
      // becomes "razorpay".
      if (gateway.empty()) gateway = field(req, "gatewayType").empty() ? "razorpay" : field(req, "gatewayType");
      // The whole form is stored with the order, because the status route later reads userid,
      // itemid and itemtype back from it.
      const std::string id = book.openOrder(subscription, formFields(req));
      Json order{{"status", 200}, {"order_id", subscription ? Json() : Json(id)}, {"subscription_id", subscription ? Json(id) : Json()},
                 {"currency", field(req, "currency")}, {"gateway", gateway}};
      if (gateway == "cashfree") order["payment_session_id"] = "session_" + id;
      replyJson(res, 200, order);
    };
  };
  server.Post("/api/post/createorderv2", createOrder(false));
  server.Post("/api/post/createSubscriptionForPayment", createOrder(true));

  server.Get(R"(/api/payments/orders/([^/]+)/status)", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1].str();
    const auto order = book.order(id);
    if (!order) return refuse(res, 404, "No such order");
    const Json& fields = (*order)["fields"];
    const std::string userId = fields.value("userid", ""), itemType = fields.value("itemtype", "");
    // The leading "0" lets stoll accept an empty field: "" gives 0, "42" is read as "042" and
    // gives 42, and "abc" gives 0 instead of throwing.
    replyJson(res, 200, Json{{"status", 200}, {"message", "ok"},
                             {"data", {{"orderId", id}, {"userId", std::stoll("0" + userId)}, {"itemId", fields.value("itemid", "")},
                                       {"itemType", std::stoll("0" + itemType)}, {"status", (*order)["status"]}, {"createdAt", (*order)["createdAt"]}}}});
  });

  server.Put(R"(/api/payments/orders/([^/]*)/cancel)", [&book](const httplib::Request& req, httplib::Response& res) {
    const auto status = book.cancelOrder(req.matches[1].str());
    if (!status) return refuse(res, 404, "No such order");
    // The message repeats the status the book returned, so the client sees the order's state and
    // not a fixed word.
    replyJson(res, 200, Json{{"status", 200}, {"message", "Order " + *status}, {"data", Json::object()}});
  });

  // A known code gives its coupon; any other is not found.
  server.Get("/api/get/discount_coupon", [sample](const httplib::Request& req, httplib::Response& res) {
    // The first coupon with the code ends the request from inside the loop, so the refusal after
    // it is reached only when none matched.
    for (const Json& coupon : sample().value("coupons", Json::array()))
      if (coupon.value("coupon_code", "") == req.get_param_value("coupon_code"))
        return replyJson(res, 200, Json{{"status", "200"}, {"discount", coupon}});
    refuse(res, 404, "Invalid Coupon");
  });
  // A course's featured coupons: those whose "featured_for" names it.
  server.Get("/api/get/featured_discounts_by_courseid", [sample](const httplib::Request& req, httplib::Response& res) {
    Json featured = Json::array();
    // The comparison is between JSON text values, so "featured_for" must list course ids as
    // strings: a numeric 12 does not equal "12".
    for (const Json& coupon : sample().value("coupons", Json::array()))
      for (const Json& course : coupon.value("featured_for", Json::array()))
        if (course == req.get_param_value("courseid")) featured.push_back(coupon);
    replyOk(res, featured);
  });

  // The free enrolment is the asking student's purchase at once.
  server.Post("/api/post/add_free_purchase", [&book](const httplib::Request& req, httplib::Response& res) {
    if (field(req, "item_id").empty() || field(req, "item_type").empty()) return refuse(res, 400, "item_id and item_type are required");
    Json fields = formFields(req);
    // This form spells the names item_id and item_type; they are copied to the itemid and itemtype
    // keys that the order forms use, so a purchase has the same keys either way.
    fields["itemid"] = field(req, "item_id");
    fields["itemtype"] = field(req, "item_type");
    book.addPurchase(askingStudent(req), fields, "0");
    replyOk(res, Json::array(), "Enrolled");
  });

  // QR payments: the picture links to a page that marks the code paid.
  server.Post("/api/post/createQRCodeForPayment", [&book](const httplib::Request& req, httplib::Response& res) {
    const Json body = jsonBody(req);
    // The null test must come first, since value() throws on anything but an object.
    if (body.is_null() || body.value("itemid", "").empty()) return refuse(res, 400, "itemid is required");
    const std::string id = book.openQr(body);
    replyOk(res, Json{{"id", id}, {"qr_code", rootOf(req) + "checkout/qr/" + id + ".bmp"}});
  });
  server.Get("/api/get/checkPaymentStatusForQRCode", [&book](const httplib::Request& req, httplib::Response& res) {
    const auto paid = book.qrPaid(req.get_param_value("qrCodeId"));
    if (!paid) return refuse(res, 404, "No such QR code");
    replyOk(res, *paid);
  });
  // The picture is derived from the page's address without ".bmp", and the id isn't looked up. The
  // page pattern below allows no dot and must match the whole path, so the two routes can't take
  // each other's requests.
  server.Get(R"(/checkout/qr/([a-z0-9_]+)\.bmp)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(qrPicture(rootOf(req) + "checkout/qr/" + req.matches[1].str()), "image/bmp");
  });
  server.Get(R"(/checkout/qr/([a-z0-9_]+))", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1].str();
    const auto paid = book.qrPaid(id);
    if (!paid) return refuse(res, 404, "No such QR code");
    res.set_content(qrPayPage(id, *paid), "text/html");
  });
  // The pay page's form has no action, so its button posts to the address it was loaded from: GET
  // shows the state, POST pays.
  server.Post(R"(/checkout/qr/([a-z0-9_]+))", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1].str();
    if (!book.payQr(id)) return refuse(res, 404, "No such QR code");
    res.set_content(qrPayPage(id, true), "text/html");
  });

  // The hosted checkout: the app posts the order here; the page's buttons settle it and lead to
  // "done", which the app watches for. What the page charges is kept with the order.
  server.Post("/checkout/pay", [&book](const httplib::Request& req, httplib::Response& res) {
    // A subscription's create reply has a null order_id, so its id arrives as subscription_id;
    // from here on both kinds are handled alike.
    std::string orderId = field(req, "order_id");
    if (orderId.empty()) orderId = field(req, "subscription_id");
    if (!book.order(orderId)) return refuse(res, 404, "No such order");
    book.chargeOrder(orderId, field(req, "amount"));
    res.set_content(checkoutPage(orderId, readableDescription(field(req, "description")), field(req, "amount"), field(req, "currency")),
                    "text/html");
  });
  server.Post("/checkout/complete", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string orderId = field(req, "order_id"), outcome = field(req, "outcome");
    if (!book.order(orderId)) return refuse(res, 404, "No such order");
    // Only success and failure settle the order. Cancel leaves its status untouched here and just
    // travels on in the redirect.
    if (outcome == "success") book.settleOrder(orderId, "PROCESSED");
    if (outcome == "failure") book.settleOrder(orderId, "FAILED");
    std::string done = "done?outcome=" + outcome + "&order_id=" + orderId;
    if (outcome == "success") done += "&payment_id=pay_" + orderId + "&signature=sig_" + orderId;
    // The relative target resolves to /checkout/done, and 303 makes the browser fetch it with GET,
    // the only method registered for it. For order abc, success adds payment_id=pay_abc and
    // signature=sig_abc.
    res.set_redirect(done, 303);
  });
  server.Get("/checkout/done", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<!doctype html><html><body>Done</body></html>", "text/html");
  });
}

}  // namespace devserver
