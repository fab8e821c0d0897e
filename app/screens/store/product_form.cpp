#include "app/screens/store/product_form.h"

#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/auth/sign_in_data.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/payments/discount_data_model.h"
#include "app/screens/course_purchase/purchase_sheet_parts.h"
#include "app/screens/store/delivery_form.h"
#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using engine::TextInputType;

class ProductFormState final : public State<ProductForm> {
 public:
  void initState() override { readStored().detach(); }

  ViewRef build(BuildContext&) override {
    using delivery::field;
    Views fields{Text("User Details", {.style = TextStyle{.color = Colors::black, .fontSize = 18, .fontWeight = FontWeight::bold}}),
                 SizedBox({.height = 12}),
                 field({.label = "Name", .hint = "Enter Full Name", .controller = &name_}),
                 field({.label = "Phone Number", .hint = "Enter Phone Number", .keyboard = TextInputType::phone, .maxLength = 10,
                        .controller = &phone_})};
    for (auto& view : delivery::addressFields(address_, "Post Office", [this](std::string chosen) {
           setState([this, chosen] { address_.state = chosen; });
         }))
      fields.push_back(std::move(view));
    fields.push_back(SizedBox({.height = 8}));
    fields.push_back(PrimaryButton({.onPressed = [this] { checkout(); }, .text = "Checkout", .isFullWidth = true}));
    ViewRef form = paddedColumn(std::move(fields));
    return delivery::pinCheckedPage(form, [this] { pay(); });
  }

 private:
  Future<void> readStored() {
    auto buyer = co_await delivery::readBuyer();
    if (!mounted()) co_return;
    coupon_ = std::move(buyer.coupon);
    user_ = std::move(buyer.user);
  }

  bool _validateFields() {
    std::vector<std::pair<bool, const char*>> checks{{FormValidator::isNameValid(name_.text()), "Invalid Name"},
                                                     {FormValidator::isPhoneValid(phone_.text()), "Invalid Phone Number"}};
    for (auto& check : delivery::addressChecks(address_)) checks.push_back(check);
    auto failure = delivery::firstFailure(checks);
    if (failure) UIHelper::showMessage(context(), *failure);
    return !failure;
  }

  void checkout() {
    if (!_validateFields()) return;
    UIHelper::hideKeyboard(context());
    delivery::verifyPinCode(context(), address_.pinCode.text());
  }

  void pay() {
    if (!_validateFields()) return;
    const auto& product = view().product;
    std::string city = delivery::typed(address_.city);
    if (coupon_) city += "&&" + models::textOrBlank(coupon_->couponCode);
    models::Json notes{{"base_url", delivery::orderBaseUrl()},
                       {"user_id", user_ ? user_->userid : std::string()},
                       {"item_type", "5"},
                       {"item_id", product.id},
                       {"amount", product.priceText()},
                       {"email", user_ ? user_->email : std::string()},
                       {"phone", delivery::typed(phone_)},
                       {"city", city},
                       {"state", address_.state},
                       {"address", delivery::typed(address_.address) + ";;" + delivery::typed(address_.landmark)},
                       {"pincode", delivery::typed(address_.pinCode)},
                       {"name", delivery::typed(name_)},
                       {"post_office", delivery::typed(address_.postOffice)},
                       {"care_of", ""},
                       {"phone_number_2", ""},
                       {"quantity", product.status},
                       {"product_id", product.id}};
    models::CommonPaymentModel request{.itemId = product.id,
                                       .itemType = PaymentItemType::store,
                                       .title = product.title,
                                       .amount = product.priceText(),
                                       .image = product.image,
                                       .allowCouponInput = product.disableDiscountCode == "1"};
    PaymentEntryOptions options{.storeNotes = models::JsonValue(std::move(notes))};
    PaymentHelper().startIndividualPayment(context(), std::move(request), std::move(options)).detach();
  }

  TextEditingController name_, phone_;
  delivery::Address address_;
  std::optional<models::DiscountDataModel> coupon_;
  std::optional<models::SignInData> user_;
};

}  // namespace

std::unique_ptr<StateBase> ProductForm::createState() const { return std::make_unique<ProductFormState>(); }

}  // namespace app
