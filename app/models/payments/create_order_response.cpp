/*
 * Reads the answer to order creation into a flat record and writes it back under the same keys.
 * Amounts pass through a lenient number reader, whereas status, texts and transfers go through
 * readers that throw on a wrong shape. Some amounts default to 0 and others stay unset, and that
 * choice decides whether toJson writes 0 or null.
 */
#include "app/models/payments/create_order_response.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// A real as is, an integer converted, a text parsed; anything else gives none.
std::optional<double> parseDynamicNumber(const Json& map, std::string_view key) {
  const Json* found = findKey(map, key);
  if (!found) return std::nullopt;
  // Covers integers and reals alike: 499 becomes 499.0, and the text "499.5" goes to the parser in
  // the next step. Null and booleans reach the end and give none.
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return asDouble(*found);
  return std::nullopt;
}

// Overload for the optional amounts; the texts in toJson go through models::orNull instead.
Json orNull(const std::optional<double>& value) { return value ? Json(*value) : Json(); }

}  // namespace

TransferDetail TransferDetail::fromJson(const Json& map) {
  requireMap(map, "TransferDetail");
  // The amount uses requireInt, so the lenient reading of the order's own amounts does not apply
  // to a transfer.
  return {.account = requireText(map, "account"), .amount = requireInt(map, "amount"), .currency = requireText(map, "currency")};
}

Json TransferDetail::toJson() const { return Json{{"account", account}, {"amount", amount}, {"currency", currency}}; }

CreateOrderResponseModel CreateOrderResponseModel::fromJson(const Json& map) {
  requireMap(map, "CreateOrderResponseModel");
  CreateOrderResponseModel order;
  order.status = requireInt(map, "status");
  order.orderId = requireTextOrNull(map, "order_id");
  order.subscriptionId = requireTextOrNull(map, "subscription_id");
  // Here and in the four amounts below, a missing or unreadable value becomes 0 and can no longer
  // be told from a real 0. The optional amounts, such as creatorEconomyAmt, keep that difference.
  order.amount = parseDynamicNumber(map, "amount").value_or(0);
  order.withoutpricekickeramount = parseDynamicNumber(map, "withoutpricekickeramount").value_or(0);
  order.transferAmount = parseDynamicNumber(map, "transferAmount").value_or(0);
  order.transferAmount2 = parseDynamicNumber(map, "transferAmount2").value_or(0);
  order.transferAmount3 = parseDynamicNumber(map, "transferAmount3").value_or(0);
  order.creatorEconomyAmt = parseDynamicNumber(map, "creatorEconomyAmt");
  order.cartId = requireTextOrNull(map, "cart_id");
  order.signature = requireTextOrNull(map, "signature");
  order.currency = requireTextOrNull(map, "currency");
  order.transferAmount4 = parseDynamicNumber(map, "transferAmount4");
  // An absent or null list leaves the field unset. The spelling "tranfers" is the key in both
  // directions, so changing it on one side would break the round trip.
  if (const Json* list = findKey(map, "tranfers"); list && !list->is_null()) {
    if (!list->is_array()) throw JsonReadError("\"tranfers\": expected a list");
    // Creating the vector before the loop makes an empty list stay an empty list instead of none.
    // One bad element throws and fails the whole order.
    order.tranfers.emplace();
    for (const Json& element : *list) order.tranfers->push_back(TransferDetail::fromJson(element));
  }
  order.priceKickerAmount = parseDynamicNumber(map, "priceKickerAmount");
  // A missing or null gateway is passed on as none, so paymentGatewayFromString alone decides
  // which gateway that means.
  order.gateway = paymentGatewayFromString(requireTextOrNull(map, "gateway"));
  order.bookAmount = parseDynamicNumber(map, "book_amount");
  order.paymentSessionId = requireTextOrNull(map, "payment_session_id");
  return order;
}

Json CreateOrderResponseModel::toJson() const {
  // Starts as JSON null, which is what an unset list writes. The switch to an array is needed for
  // an empty list, which would otherwise come out as null too.
  Json transfers;
  if (tranfers) {
    transfers = Json::array();
    for (const auto& transfer : *tranfers) transfers.push_back(transfer.toJson());
  }
  return Json{{"status", status},
              {"order_id", models::orNull(orderId)},
              {"subscription_id", models::orNull(subscriptionId)},
              {"amount", amount},
              {"withoutpricekickeramount", withoutpricekickeramount},
              {"transferAmount", transferAmount},
              {"transferAmount2", transferAmount2},
              {"transferAmount3", transferAmount3},
              {"creatorEconomyAmt", orNull(creatorEconomyAmt)},
              {"cart_id", models::orNull(cartId)},
              {"signature", models::orNull(signature)},
              {"currency", models::orNull(currency)},
              {"transferAmount4", orNull(transferAmount4)},
              {"tranfers", transfers},
              {"priceKickerAmount", orNull(priceKickerAmount)},
              {"gateway", paymentGatewayName(gateway)},
              {"book_amount", orNull(bookAmount)},
              {"payment_session_id", models::orNull(paymentSessionId)}};
}

}  // namespace app::models
