#include "app/screens/store/delivery_form.h"

#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "engine/views/bloc_builder.h"
#include "app/ui/inputs/label_with_input.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::delivery {

const std::vector<std::string>& states() {
  static const std::vector<std::string> list{
      "State", "International", "Andaman and Nicobar Islands", "Andhra Pradesh", "Arunachal Pradesh", "Assam", "Bihar",
      "Chandigarh", "Chhattisgarh", "Dadra and Nagar Haveli", "Daman and Diu", "Delhi", "Goa", "Gujarat", "Haryana",
      "Himachal Pradesh", "Jammu and Kashmir", "Jharkhand", "Karnataka", "Kerala", "Lakshadweep", "Madhya Pradesh",
      "Maharashtra", "Manipur", "Meghalaya", "Mizoram", "Nagaland", "Odisha", "Pondicherry", "Punjab", "Rajasthan",
      "Sikkim", "Tamil Nadu", "Telangana", "Tripura", "Uttarakhand", "Uttar Pradesh", "West Bengal"};
  return list;
}

ViewRef field(const Field& field) {
  return LabelWithInput({.label = field.label,
                         .controller = field.controller,
                         .hint = field.hint,
                         .keyboardType = field.keyboard,
                         .maxLength = field.maxLength});
}

ViewRef stateDropdown(const std::string& value, std::function<void(std::string)> onChanged) {
  std::vector<DropdownItem<std::string>> items;
  for (const auto& state : states()) items.push_back({.value = state, .child = Text(state)});
  return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                 .mainAxisSize = MainAxisSize::min,
                 .children = {Label({.text = "State"}), SizedBox({.height = 6}),
                              DropdownButton<std::string>({.key = ValueKey<std::string>("delivery-state"),
                                                           .value = value,
                                                           .items = std::move(items),
                                                           .onChanged = std::move(onChanged),
                                                           .isExpanded = true}),
                              SizedBox({.height = 12})}});
}

std::string typed(const TextEditingController& controller) {
  std::string text = controller.text();
  for (const char* pair : {"&&", ";;"})
    for (auto at = text.find(pair); at != std::string::npos; at = text.find(pair)) text.erase(at, 2);
  return text;
}

std::string orderBaseUrl() {
  const auto& config = FlavorConfig::instance();
  if (config.alternateBaseUrl && !config.alternateBaseUrl->empty()) return *config.alternateBaseUrl;
  return config.baseUrl;
}

std::optional<std::string> firstFailure(const std::vector<std::pair<bool, const char*>>& checks) {
  for (const auto& [passes, message] : checks)
    if (!passes) return std::string(message);
  return std::nullopt;
}

Views addressFields(Address& address, const std::string& postOfficeHint, std::function<void(std::string)> onState) {
  return {field({.label = "Address", .hint = "Enter Address", .keyboard = TextInputType::streetAddress, .controller = &address.address}),
          field({.label = "Post Office", .hint = postOfficeHint, .controller = &address.postOffice}),
          field({.label = "City", .hint = "Enter City", .controller = &address.city}),
          field({.label = "Landmark / Tehsil", .hint = "Enter Landmark / Tehsil", .controller = &address.landmark}),
          stateDropdown(address.state, std::move(onState)),
          field({.label = "Pin Code", .hint = "Enter Pin Code", .keyboard = TextInputType::number, .maxLength = 6, .controller = &address.pinCode})};
}

std::vector<std::pair<bool, const char*>> addressChecks(const Address& address) {
  return {{FormValidator::isNameValid(address.address.text()), "Invalid Address"},
          {FormValidator::isNameValid(address.postOffice.text()), "Invalid Post Office"},
          {FormValidator::isNameValid(address.city.text()), "Invalid City"},
          {FormValidator::isNameValid(address.landmark.text()), "Invalid Landmark"},
          {address.state != kNoState, "Invalid State"},
          {FormValidator::isPinCodeValid(address.pinCode.text()), "Invalid Pin Code"}};
}

ViewRef pinCheckedPage(ViewRef form, std::function<void()> onVerified) {
  return CustomScaffold({.body = BlocListener<PinCodeValidationBloc>(
                             [onVerified = std::move(onVerified)](BuildContext& context, const PinCodeValidationState& state) {
                               onPinCodeState(context, state, onVerified);
                             },
                             std::move(form)),
                         .backgroundColor = Colors::white});
}

Future<Buyer> readBuyer() {
  storage::LocalRepo repo;
  Buyer buyer;
  buyer.coupon = co_await repo.getDiscountModel();
  buyer.user = co_await repo.getUserData();
  co_return buyer;
}

void onPinCodeState(BuildContext& context, const PinCodeValidationState& state, const std::function<void()>& onVerified) {
  if (const auto* failed = std::get_if<PinCodeValidationError>(&state))
    UIHelper::showMessage(context, failed->message);
  else if (std::holds_alternative<InvalidPinCode>(state))
    UIHelper::showMessage(context, "Invalid Pin Code");
  else if (std::holds_alternative<PinCodeVerified>(state))
    onVerified();
}

void verifyPinCode(BuildContext& context, const std::string& pinCode) {
  if (!FormValidator::isNameValid(pinCode)) {
    UIHelper::showMessage(context, "Invalid Pin Code");
    return;
  }
  context.read<PinCodeValidationBloc>().add(VerifyPinCode{pinCode});
}

}  // namespace app::delivery
