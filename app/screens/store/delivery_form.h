#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/blocs/pin_code_validation/pin_code_validation_state.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/payments/discount_data_model.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"
#include "engine/views/view.h"
#include "engine/widgets/text_input.h"

// What the two delivery forms (a store product, a course's book) share: the state list, the
// labelled fields, the order's base address, the checks and the postal-code outcome.
namespace app::delivery {

// "State", "International", then the states and union territories: 38 entries.
const std::vector<std::string>& states();
inline constexpr const char* kNoState = "State";

struct Field {
  std::string label, hint;
  engine::TextInputType keyboard = engine::TextInputType::name;
  std::optional<int> maxLength = {};
  engine::TextEditingController* controller = nullptr;
};
engine::ViewRef field(const Field& field);
// The label "State" above the drop-down of `states()`.
engine::ViewRef stateDropdown(const std::string& value, std::function<void(std::string)> onChanged);

// The postal address both forms end with, as typed, and the state chosen.
struct Address {
  engine::TextEditingController address, postOffice, city, landmark, pinCode;
  std::string state = kNoState;
};
// Its fields, in order; the product form hints the post office without "Enter".
engine::Views addressFields(Address& address, const std::string& postOfficeHint, std::function<void(std::string)> onState);
// Its checks, in the forms' order, for `firstFailure` after the form's own.
std::vector<std::pair<bool, const char*>> addressChecks(const Address& address);

// The address fields as typed, without "&&" and ";;": the notes join fields and the coupon code
// with them, so a typed pair would pass for a coupon.
std::string typed(const engine::TextEditingController& controller);

// `FlavorConfig.alternateBaseUrl` when set, else the base in use.
std::string orderBaseUrl();

// The message of the first check that fails, in order; none when all pass.
std::optional<std::string> firstFailure(const std::vector<std::pair<bool, const char*>>& checks);

// The postal-code check's outcome for a form: messages for the failures; `onVerified` runs when
// the back-end delivers there. Nothing for the other states.
void onPinCodeState(engine::BuildContext& context, const PinCodeValidationState& state, const std::function<void()>& onVerified);
// The form's page: it pays (`onVerified`) once the back-end delivers to the typed postal code.
engine::ViewRef pinCheckedPage(engine::ViewRef form, std::function<void()> onVerified);

// What an order is sent with besides the form: the stored coupon and the signed-in student.
struct Buyer {
  std::optional<models::DiscountDataModel> coupon;
  std::optional<models::SignInData> user;
};
engine::Future<Buyer> readBuyer();

// Sends the typed code to the app-wide check, or says "Invalid Pin Code" when it is empty.
void verifyPinCode(engine::BuildContext& context, const std::string& pinCode);

}  // namespace app::delivery
