#include "app/screens/store/book_order_form.h"

#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/price_format.h"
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

using models::textOrBlank;

namespace {

using engine::TextInputType;

class BookOrderFormState final : public State<BookOrderForm> {
 public:
  void initState() override { readStored().detach(); }

  ViewRef build(BuildContext&) override {
    using delivery::field;
    Views fields{Text("Provide further details for delivery of books",
                      {.style = TextStyle{.color = Colors::black, .fontSize = 18, .fontWeight = FontWeight::bold}}),
                 SizedBox({.height = 12}),
                 field({.label = "Name", .hint = "Enter Full Name", .controller = &name_}),
                 field({.label = "Care of / Son of", .hint = "Enter Care of / Son of", .controller = &careOf_}),
                 field({.label = "Phone Number", .hint = "Enter Phone Number", .keyboard = TextInputType::phone, .maxLength = 10,
                        .controller = &phone_}),
                 field({.label = "Alternate Phone Number", .hint = "Enter Alternate  Phone Number", .keyboard = TextInputType::phone,
                        .maxLength = 10, .controller = &alternatePhone_})};
    for (auto& view : delivery::addressFields(address_, "Enter Post Office", [this](std::string chosen) {
           setState([this, chosen] { address_.state = chosen; });
         }))
      fields.push_back(std::move(view));
    fields.push_back(SizedBox({.height = 8}));
    fields.push_back(PrimaryButton({.onPressed = [this] { proceed(); }, .text = "Continue to buy the course", .isFullWidth = true}));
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
    std::vector<std::pair<bool, const char*>> checks{
        {FormValidator::isNameValid(name_.text()), "Invalid Name"},
        {FormValidator::isNameValid(careOf_.text()), "Invalid Care of / Son of"},
        {FormValidator::isPhoneValid(phone_.text()), "Invalid Phone Number"},
        {FormValidator::isPhoneValid(alternatePhone_.text()), "Invalid Alternate Phone Number"}};
    for (auto& check : delivery::addressChecks(address_)) checks.push_back(check);
    auto failure = delivery::firstFailure(checks);
    if (failure) UIHelper::showMessage(context(), *failure);
    return !failure;
  }

  // Only the postal code is looked at before the back-end's check.
  void proceed() {
    UIHelper::hideKeyboard(context());
    delivery::verifyPinCode(context(), address_.pinCode.text());
  }

  void pay() {
    if (!_validateFields()) return;
    const auto& course = view().course;
    const auto& request = view().request;
    std::string itemType = request.itemTypeCode(), amount = request.amount;
    if (course) {
      itemType = models::isFlagOn(course->folderWiseCourse) ? "10" : "1";
      amount = textOrBlank(course->price);
    }
    std::string careOf = delivery::typed(careOf_) + "&&";
    if (coupon_) careOf += textOrBlank(coupon_->couponCode);
    models::Json notes{{"base_url", delivery::orderBaseUrl()},
                       {"user_id", user_ ? user_->userid : std::string()},
                       {"item_type", itemType},
                       {"amount", amount},
                       {"email", user_ ? user_->email : std::string()},
                       {"phone", delivery::typed(phone_)},
                       {"city", delivery::typed(address_.city)},
                       {"state", address_.state},
                       {"address", delivery::typed(address_.address) + ";;" + delivery::typed(address_.landmark)},
                       {"pincode", delivery::typed(address_.pinCode)},
                       {"quantity", "1"},
                       {"phone_number_2", delivery::typed(alternatePhone_)},
                       {"post_office", delivery::typed(address_.postOffice)},
                       {"name", delivery::typed(name_)},
                       {"care_of", careOf}};
    PaymentEntryOptions options{.storeNotes = models::JsonValue(std::move(notes))};
    PaymentHelper().startIndividualPayment(context(), BookOrderForm::withBook(course, request), std::move(options)).detach();
  }

  TextEditingController name_, careOf_, phone_, alternatePhone_;
  delivery::Address address_;
  std::optional<models::DiscountDataModel> coupon_;
  std::optional<models::SignInData> user_;
};

}  // namespace

models::CommonPaymentModel BookOrderForm::withBook(const std::optional<models::AllCourseData>& course,
                                                   const models::CommonPaymentModel& request) {
  if (!course) return request;
  const long long book = course->book ? UIHelper::wholeNumberOf(textOrBlank(course->book->price)) : 0;
  models::PaymentCopyOptions changes{.amount = std::to_string(UIHelper::wholeNumberOf(request.amount) + book)};
  const std::string withoutGst = request.priceWithoutGst.value_or("");
  if (!withoutGst.empty() && withoutGst != "-1")
    changes.priceWithoutGst = std::to_string(UIHelper::wholeNumberOf(withoutGst) + book);
  return request.copyWith(changes);
}

std::unique_ptr<StateBase> BookOrderForm::createState() const { return std::make_unique<BookOrderFormState>(); }

}  // namespace app
