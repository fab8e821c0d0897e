/*
 * Builds and sends the form that completes an account. The identifier given to the view fills the
 * e-mail or the phone field, and the entries stay in text controllers and a few flags until Save.
 * Saving checks the terms and the entries, then a coroutine reads the stored user id and hands one
 * event to `OtpAuthenticationBloc`. The bloc's states come back by two paths: a builder redraws
 * the page when loading starts or ends, and a listener moves on after registration or shows the
 * error.
 */
#include "app/screens/signup/otp_sign_up.h"

#include <array>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/login/login_styles.h"
#include "app/screens/login/post_authentication.h"
#include "app/screens/opening/button_styles.h"
#include "app/screens/signup/additional_registration_field_widget.h"
#include "app/screens/signup/registration_field_definitions.h"
#include "app/screens/signup/registration_states.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/state_views.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData lockIcon{0xe897, "MaterialIcons", "lock"};

bool isOtpLoading(const OtpAuthenticationState& state) { return std::holds_alternative<OtpAuthLoading>(state); }

class OtpSignUpState final : public State<OtpSignUp> {
 public:
  void initState() override {
    // Whatever fails the e-mail check is taken for a phone number. The flag must be set before the
    // next line, which uses it to choose the controller to fill, and `fields` later uses it to
    // choose which input to lock.
    identifiedByEmail_ = FormValidator::isEmailValid(view().emailOrPhone);
    (identifiedByEmail_ ? email_ : phone_).setText(view().emailOrPhone);
  }

  ViewRef build(BuildContext&) override {
    // The page depends on the bloc only through the loading flag, so other changes skip the
    // redraw: going from loading to an error redraws once, while a change between two states that
    // are not loading does not. Those still reach the listener below.
    auto form = BlocBuilder<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { return page(context, isOtpLoading(state)); },
        {.buildWhen = [](const OtpAuthenticationState& before, const OtpAuthenticationState& after) {
          return isOtpLoading(before) != isOtpLoading(after);
        }});
    return BlocListener<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { onAnswer(context, state); },
        CustomScaffold({.body = std::move(form), .showAppBar = false, .useSafeArea = true, .backgroundColor = Colors::white}));
  }

 private:
  ViewRef page(BuildContext& context, bool loading) {
    Views children;
    // The header is optional; without one the page starts with the spacing.
    if (const auto& header = FlavorConfig::instance().registrationPageHeader) children.push_back(header);
    children.push_back(SizedBox({.height = 30}));
    children.push_back(formColumn(context, Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = fields(loading)})));
    return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)}));
  }

  // Lists the form from top to bottom. Exactly one of phone and e-mail is editable, as both take
  // their enabled flag from `identifiedByEmail_`, one of them negated.
  Views fields(bool loading) {
    Views children{
        textField("Name", "Enter Name", name_, TextInputType::name, true),
        textField("Phone Number", "Enter Phone Number", phone_, TextInputType::phone, identifiedByEmail_),
        textField("Email", "Enter Email", email_, TextInputType::emailAddress, !identifiedByEmail_),
    };
    // In review mode the picker is left out, so `stateValue_` keeps its placeholder.
    // `validateFields` tests the same flag, since otherwise Save could not get past a picker that
    // is not there.
    if (!DefaultConfig::inReviewMode()) {
      children.push_back(Text("Select State", {.style = TextStyle{.color = Colors::black, .fontWeight = FontWeight::bold}}));
      children.push_back(SizedBox({.height = 10}));
      children.push_back(statePicker());
    }
    children.push_back(SizedBox({.height = 20}));
    for (auto& extra : extraFields()) children.push_back(std::move(extra));
    children.push_back(termsRow());
    children.push_back(SizedBox({.height = 10}));
    // While the bloc is loading the button gets an empty callback, so a tap cannot reach `save`.
    children.push_back(SizedBox(
        {.height = 50,
         .child = loginButton("Save", {.onPressed = loading ? std::function<void()>() : guarded([this] { save(); }),
                                       .weight = FontWeight::bold})}));
    if (loading) children.push_back(Loading());
    children.push_back(SizedBox({.height = 10}));
    return children;
  }

  // The field the student signed in with is locked: it says so with a lock beside its text.
  ViewRef textField(const std::string& label, const std::string& hint, TextEditingController& controller,
                    TextInputType keyboard, bool enabled) const {
    auto decoration = registrationDecoration();
    // The decoration may be null, in which case the field is still disabled but shows no lock.
    if (!enabled && decoration) decoration->suffixIcon = Icon(lockIcon, {.size = 20, .color = formTextColor});
    return LabelWithInput({.label = label,
                           .controller = &controller,
                           .hint = hint,
                           .keyboardType = keyboard,
                           .enabled = enabled,
                           .decoration = decoration,
                           .hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen,
                           .style = formTextStyle(),
                           .cursorColor = formTextColor,
                           .maxLines = 1});
  }

  // Draws the dropdown inside a box that borrows fill, corner radius and border from the text
  // fields' decoration, so that it matches them. Without a decoration it falls back to plain white
  // with no border, and the open menu takes the same colour as the box.
  ViewRef statePicker() {
    std::vector<DropdownItem<std::string>> items;
    for (const auto& state : registrationStates()) items.push_back({.value = state, .child = Text(state, {.style = formTextStyle()})});
    const auto decoration = registrationDecoration();
    BoxDecoration box{.color = decoration && decoration->fillColor ? *decoration->fillColor : Colors::white,
                      .borderRadius = decoration ? decoration->borderRadius : std::nullopt};
    if (decoration && decoration->enabledBorder) box.border = Border::all(*decoration->enabledBorder);
    return Container({.height = 55,
                      .padding = EdgeInsets::symmetric(10, 0),
                      .decoration = box,
                      .child = Align({.alignment = Alignments::centerLeft,
                                      .child = DropdownButton<std::string>({.key = ValueKey<std::string>("state"),
                                                            .value = stateValue_,
                                                            .items = std::move(items),
                                                            .onChanged = guarded([this](std::string picked) {
                                                              setState([&] {
                                                                stateValue_ = std::move(picked);
                                                                // The first extra field's pick is emptied along with
                                                                // a new state. If it held a value, the builder of
                                                                // the second field then runs again with an empty
                                                                // parent.
                                                                picked_[0].setValue("");
                                                              });
                                                            }),
                                                            .isExpanded = true,
                                                            .underline = false,
                                                            .menuBorderRadius = BorderRadius::circular(10),
                                                            .dropdownColor = box.color})})});
  }

  // Each extra field after the first follows the value picked in the one before it.
  Views extraFields() {
    const auto definitions = additionalRegistrationFieldDefinitions();
    // `definitions` is captured by value because the builders below keep a copy of this lambda and
    // call it after `extraFields` has returned. The last field, index 4, gets no notifier:
    // `picked_` has four entries and no field follows it.
    auto field = [this, definitions](std::size_t i, std::optional<std::string> parent) -> ViewRef {
      const auto& definition = definitions[i];
      return AdditionalRegistrationFieldWidget({.label = definition.label,
                                                .isDropdown = definition.isDropdown,
                                                .controller = &extra_[i],
                                                .dropdownItems = definition.items,
                                                .valueNotifier = i < picked_.size() ? &picked_[i] : nullptr,
                                                .parentValue = std::move(parent)});
    };
    // The first field has no parent. Field 1 listens to `picked_[0]`, field 2 to `picked_[1]`, and
    // so on up to field 4 with `picked_[3]`, so a pick rebuilds just the field after it.
    Views views{field(0, std::nullopt)};
    for (std::size_t i = 1; i < extra_.size(); ++i)
      views.push_back(ValueListenableBuilder<std::string>(
          picked_[i - 1], [field, i](BuildContext&, const std::string& parent) { return field(i, parent); }));
    return views;
  }

  ViewRef termsRow() {
    // Copied into a local so that the tap handler can hold its own string after this method
    // returns.
    const std::string link = FlavorConfig::instance().termsAndConditionsLink;
    return Row({.children = {
                    Checkbox({.key = ValueKey<std::string>("terms"),
                              .value = isChecked_,
                              .onChanged = guarded([this](bool checked) { setState([&] { isChecked_ = checked; }); }),
                              .activeColor = Color(FlavorConfig::instance().primaryColor)}),
                    Text("I agree with ", {.style = TextStyle{.color = Colors::black}}),
                    GestureDetector({.onTap = guarded([this, link] { UIHelper::openLinks(link, UIHelper::messageSinkFor(this->context())).ignore(); }),
                                     .child = Text("Terms and Conditions", {.style = TextStyle{.color = Colors::blue,
                                                                                               .decoration = TextDecoration::underline}})}),
                }});
  }

  // The first failing check's message; none when the entries may be sent.
  std::optional<std::string> validateFields() const {
    // The order decides which message is shown: when name and e-mail are both invalid, only
    // "Invalid Name" appears. The e-mail is required even when the student signed in with a phone
    // number.
    if (!FormValidator::isNameValid(name_.text())) return "Invalid Name";
    if (!FormValidator::isEmailValid(email_.text())) return "Invalid Email Address";
    if (stateValue_ == statePlaceholder && !DefaultConfig::inReviewMode()) return "Invalid State";
    return std::nullopt;
  }

  // Runs the checks from cheapest answer to sending: terms first, then the entries, then whether a
  // send is already under way. Each failure leaves the entries as they are, so the student can
  // correct them and tap again.
  void save() {
    UIHelper::hideKeyboard(context());
    if (!isChecked_) return UIHelper::showMessage(context(), "Agree the Terms and Conditions to proceed.");
    if (auto failure = validateFields()) return UIHelper::showMessage(context(), *failure);
    if (sending_) return;
    // Until `send` has read the user id the bloc knows nothing of the request, so no loading state
    // disables the button yet. This flag turns away a second tap in that gap.
    sending_ = true;
    lifetime_.run([this] { return send(); }).detach();
  }

  Future<void> send() {
    std::string userId = co_await storage::LocalRepo().getUserId();
    RegisterUserThroughOtp event;
    event.fields = {{"userid", std::move(userId)}, {"name", name_.text()},         {"phone", phone_.text()},
                    {"state", stateValue_},        {"email", email_.text()},       {"password", password_.text()}};
    // Blank fields are left out, but the numbering follows the position and not the count: with
    // only the first and third filled, `info_1` and `info_3` are sent.
    for (std::size_t i = 0; i < extra_.size(); ++i)
      if (!UIHelper::isStringNOE(extra_[i].text())) event.fields.emplace_back("info_" + std::to_string(i + 1), extra_[i].text());
    // Cleared before the event goes out, so that Save can be used again after an error. From here
    // on only the bloc's loading state holds the button back.
    sending_ = false;
    context().read<OtpAuthenticationBloc>().add(std::move(event));
  }

  // Only while the form is the top page: the screens beneath listen to the same bloc.
  void onAnswer(BuildContext& context, const OtpAuthenticationState& state) {
    Route* route = ModalRoute::of(context);
    // A missing route counts as being on top, so the answer is still handled.
    if (route && !route->isCurrent()) return;
    if (std::holds_alternative<UserRegistered>(state)) {
      // The navigator is looked up now, while the context is at hand, and the coroutine is given
      // that pointer instead of the context.
      NavigatorState* navigator = &Navigator::of(context);
      lifetime_.run([navigator] { return openPostAuthenticationScreen(navigator); }).detach();
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
      UIHelper::showMessage(context, error->message);
    }
  }

  TextEditingController name_, email_, password_, phone_;
  std::array<TextEditingController, 5> extra_;
  // Entry i holds the pick of extra field i for field i + 1 to follow, hence one entry fewer than
  // `extra_`.
  std::array<ValueNotifier<std::string>, 4> picked_;
  // Starts as the list's first entry, so the picker has a matching item from the first build.
  std::string stateValue_ = statePlaceholder;
  bool isChecked_ = false;
  bool identifiedByEmail_ = false;  // else by mobile number
  bool sending_ = false;
  // Declared last and therefore destroyed first, before the controllers and flags that `send`
  // uses.
  Lifetime lifetime_;
};

}  // namespace

std::unique_ptr<StateBase> OtpSignUp::createState() const { return std::make_unique<OtpSignUpState>(); }

}  // namespace app
