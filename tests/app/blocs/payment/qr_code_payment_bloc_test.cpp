/*
 * Follows a QR payment from creating the code, through polls while it is unpaid, to the paid
 * state, and checks that a refused address save ends it early. Creating the code first saves the
 * address of a selected book, then requests the code with the saved address's id in its notes. The
 * id of the created code links the later polls with the states that answer them.
 */
#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using models::CommonPaymentModel;
using models::Json;

class QRCodePaymentBlocTest : public testing::DashboardFixture {
 protected:
  // The selected book matters: it makes the request one that needs a delivery address.
  static CommonPaymentModel book() {
    CommonPaymentModel request{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "999"};
    request.isBookSelected = true;
    return request;
  }
  QRCodePaymentBloc bloc{network};
};

TEST_F(QRCodePaymentBlocTest, TheCodeCarriesTheSavedAddressInItsNotesAndPaysOnceThePageSaysSo) {
  const Json address{{"address", "12 Lake Road"}, {"pincode", "560001"}};
  auto states = statesUntil(bloc, seen<QRCodePaymentCreatedState>(), CreateQRPaymentEvent{book(), models::JsonValue(address)});
  const auto qr = ofKind<QRCodePaymentCreatedState>(states).at(0).qr;
  EXPECT_NE(qr.qrCode.find("/checkout/qr/" + qr.id), std::string::npos);

  const auto sent = server.requestsTo("/api/post/createQRCodeForPayment");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("is_book_selected"), "1");
  EXPECT_EQ(sent[0].at("amount"), "999");
  // The notes arrive as JSON text inside a text field and are parsed a second time. Types survive
  // in there, so item_type is the number 1 while the outer is_book_selected is the text "1".
  const Json notes = Json::parse(sent[0].at("notes"));
  EXPECT_FALSE(notes.at("address_id").get<std::string>().empty());
  EXPECT_EQ(notes.at("item_type"), 1) << "a number inside the notes";
  EXPECT_EQ(notes.at("base_url"), config().baseUrl);

  // Not paid yet: pending, for this code; a failed poll is asked again later, not an error, but
  // says that nobody knows.
  bloc.add(CheckQRPaymentPaymentEvent{qr.id});
  wait(storage::LocalRepo::settle());
  // Compares the whole state, so a pending state for another code, or one left by a failed poll,
  // would not match.
  EXPECT_TRUE(loop.runUntil([&] { return bloc.state() == QRCodePaymentState(QRCodePaymentPendingState{qr.id, std::nullopt}); }));
  server.faults().set("/api/get/checkPaymentStatusForQRCode", {devserver::FaultKind::Envelope, 500, "down"});
  bloc.add(CheckQRPaymentPaymentEvent{qr.id});
  // The bloc is already pending from the first poll, so waiting for that kind alone would succeed
  // at once. Only checkFailure shows that the second poll has been answered.
  EXPECT_TRUE(loop.runUntil([&] {
    const auto* pending = std::get_if<QRCodePaymentPendingState>(&bloc.state());
    return pending && pending->checkFailure;
  }));
  const auto* unknown = std::get_if<QRCodePaymentPendingState>(&bloc.state());
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->qrCodeId, qr.id);
  EXPECT_TRUE(unknown->checkFailure);
  // The last poll has to reach the real status again; with the fault still set it would stay
  // pending.
  server.faults().clear("/api/get/checkPaymentStatusForQRCode");

  // The page the picture leads to marks it paid.
  httplib::Client page("127.0.0.1", server.port());
  // Sent outside the bloc, which learns of the payment through its next poll. The call has to
  // succeed before that poll is added.
  ASSERT_EQ(page.Post("/checkout/qr/" + qr.id)->status, 200);
  states = statesUntil(bloc, seen<QRCodePaymentSuccessfullState>(), CheckQRPaymentPaymentEvent{qr.id});
  ASSERT_EQ(ofKind<QRCodePaymentSuccessfullState>(states).size(), 1u);
  EXPECT_EQ(ofKind<QRCodePaymentSuccessfullState>(states).at(0).qrCodeId, qr.id) << "the answer names its code";
}

TEST_F(QRCodePaymentBlocTest, ARefusedAddressSaveStopsTheCode) {
  // The HTTP status is 200 and the refusal stands in the body, as status 400. The body has to be
  // read for the failure to be noticed.
  server.faults().set("/api/post/savepaymentaddressdetails",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status": 400, "message": "Bad pincode", "data": 0})"});
  auto states = statesUntil(bloc, seen<QRCodePaymentErrorState>(),
                            CreateQRPaymentEvent{book(), models::JsonValue(Json{{"pincode", "1"}})});
  EXPECT_EQ(ofKind<QRCodePaymentErrorState>(states).at(0).message, "Bad pincode");
  // The address save comes first, so its refusal must leave the server without a request for a
  // code that could be paid with no delivery address.
  EXPECT_TRUE(server.requestsTo("/api/post/createQRCodeForPayment").empty());
}

}  // namespace
}  // namespace app
