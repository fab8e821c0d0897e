/*
 * Runs the registration form that follows an OTP sign-in: it collects the entries, checks them and
 * sends them to the OTP bloc as one event. Country, state, city and college form a chain in which
 * each pick decides the options of the next, looked up in a nested location document. A pick first
 * writes its text controller and then its notifier; the notifier's listeners empty the later
 * fields and rebuild the next picker. The bloc's answers come back to a listener that opens the
 * home screen or shows the error.
 */
#include "app/screens/signup/norvalest_otp_sign_up_registration.h"

#include <nlohmann/json.hpp>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json_read.h"
#include "app/screens/home/home.h"
#include "app/screens/opening/button_styles.h"
#include "app/screens/signup/additional_registration_field_widget.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::Json;
using models::readText;
using UIHelper::isStringNOE;

const IconData backspaceIcon{0xe14a, "MaterialIcons", "backspace"};

bool isLoading(const OtpAuthenticationState& state) { return std::holds_alternative<OtpAuthLoading>(state); }

// The first entry of `list` whose `key` reads `name`, compared as texts.
const Json* firstNamed(const Json* list, const char* key, const std::string& name) {
  if (!list || !list->is_array()) return nullptr;
  // An entry without the key reads as "" and would match an empty `name`, so the callers also
  // refuse an empty pick.
  for (const auto& entry : *list)
    if (entry.is_object() && readText(entry, key).value_or("") == name) return &entry;
  return nullptr;
}

std::vector<std::string> namesOf(const Json* list, const char* key) {
  std::vector<std::string> names;
  if (!list || !list->is_array()) return names;
  // Entries that are not objects are skipped, while an object without the key still adds "". The
  // result can therefore be shorter than the list, and its positions are not positions in the JSON
  // array.
  for (const auto& entry : *list)
    if (entry.is_object()) names.push_back(readText(entry, key).value_or(""));
  return names;
}

const Json* member(const Json* entry, const char* key) {
  // The key is checked first because `operator[]` on a const JSON object must not be used with a
  // missing key.
  if (!entry || !entry->is_object() || !entry->contains(key)) return nullptr;
  // Points into the document itself, so the result is good only as long as that document lives
  // unchanged.
  return &(*entry)[key];
}

// Holds the form's entries and the chain's working data. The list builders must run in chain
// order, since each leaves behind the entries in which the next one searches.
class NorvalestState final : public State<NorvalestOtpSignUpRegistration> {
 public:
  void initState() override {
    // Whatever does not pass as an email address is taken to be the phone number, so one of the
    // two fields always starts filled.
    identifiedByEmail_ = FormValidator::isEmailValid(view().emailOrPhone);
    identifiedByPhone_ = !identifiedByEmail_;
    (identifiedByEmail_ ? email_ : phone_).setText(view().emailOrPhone);
    // A new pick (not a rebuild) empties what depends on it.
    countryChanges_ = pickedCountry_.addListener([this] {
      // The texts are emptied before the notifiers change, because the pickers rebuilt by them
      // read the controllers. With country A, state B and city C picked, a pick of country D
      // leaves state, city and college empty and both later picks at "".
      clear({&state_, &city_, &college_});
      pickedState_.setValue("");
      pickedCity_.setValue("");
    });
    stateChanges_ = pickedState_.addListener([this] {
      clear({&city_, &college_});
      pickedCity_.setValue("");
    });
    cityChanges_ = pickedCity_.addListener([this] { clear({&college_}); });
  }

  ViewRef build(BuildContext&) override {
    // The form is rebuilt by the bloc only when loading starts or ends; a change between two other
    // states leaves it alone. The listener below has no such filter and gets the answers through
    // `onAnswer`.
    auto form = BlocBuilder<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { return page(context, isLoading(state)); },
        {.buildWhen = [](const OtpAuthenticationState& before, const OtpAuthenticationState& after) {
          return isLoading(before) != isLoading(after);
        }});
    return BlocListener<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { onAnswer(context, state); },
        CustomScaffold({.body = std::move(form), .showAppBar = false, .backgroundColor = Colors::white}));
  }

  // The option lists of the chain, read from the location document by the pick before each.
  std::optional<std::vector<std::string>> buildStatesList() {
    // Reset first, so that an early return leaves no entries of the former country for
    // `buildCitiesList` to search.
    states_ = nullptr;
    const Json* country = firstNamed(member(locations(), "data"), "country", country_.text());
    // No usable country gives an empty optional rather than an empty list; `extra` then falls back
    // to the definition's own items.
    if (isStringNOE(country_.text()) || !country) return std::nullopt;
    states_ = member(country, "states");
    stateNames_ = namesOf(states_, "state");
    return stateNames_;
  }

  std::optional<std::vector<std::string>> buildCitiesList() {
    cities_ = nullptr;
    // `stateNames_` and `states_` come from the last run of `buildStatesList`. A pick of a state
    // rebuilds the city picker alone and relies on them still being there.
    if (!locations() || isStringNOE(state_.text()) || stateNames_.empty()) return std::nullopt;
    const Json* state = firstNamed(states_, "state", state_.text());
    if (!state) return std::nullopt;
    // Kept for `buildCollegesList`, which finds the picked city among these entries.
    cities_ = member(state, "cities");
    cityNames_ = namesOf(cities_, "city");
    return cityNames_;
  }

  std::optional<std::vector<std::string>> buildCollegesList() {
    // The last link of the chain keeps nothing, as no other list depends on the college.
    if (!locations() || isStringNOE(city_.text()) || cityNames_.empty()) return std::nullopt;
    const Json* city = firstNamed(cities_, "city", city_.text());
    if (!city) return std::nullopt;
    return namesOf(member(city, "college"), "college1");
  }

 private:
  // A missing, empty or non-object document is turned into null, which the lookups treat as
  // "nothing found". `states_` and `cities_` point into this document, so it has to outlive them.
  const Json* locations() const {
    const auto& document = view().source.locations;
    return document && document->is_object() && !document->empty() ? document.get() : nullptr;
  }

  static void clear(std::initializer_list<TextEditingController*> fields) {
    for (auto* field : fields) field->clear();
  }

  ViewRef page(BuildContext&, bool loading) {
    // The phone or email that brought the student here is shown but locked, as its `enabled` flag
    // is the negation of the matching `identifiedBy` flag. The other one stays open for input.
    Views children{
        SizedBox({.height = 10}),
        GestureDetector({.onTap = guarded([this] { Navigator::of(context()).pop(); }),
                         .child = Row({.children = {Icon(backspaceIcon, {.color = Colors::grey}), SizedBox({.width = 5}),
                                                    Text("Back", {.style = TextStyle{.color = Colors::grey, .fontSize = 18}})}})}),
        SizedBox({.height = 30}),
        Text("Register Account", {.style = TextStyle{.fontSize = 20, .fontWeight = FontWeight::bold}}),
        SizedBox({.height = 30}),
        field("Name", "Enter Full Name", name_, TextInputType::name, true),
        field("Phone Number", "Enter Phone Number", phone_, TextInputType::phone, !identifiedByPhone_, 10),
        field("E-Mail Address", "Enter E-Mail Address", email_, TextInputType::emailAddress, !identifiedByEmail_),
        field("Password", "Enter Password", password_, std::nullopt, true),
    };
    for (auto& extra : extraFields()) children.push_back(std::move(extra));
    children.push_back(termsRow());
    children.push_back(SizedBox({.height = 20}));
    // While the bloc is loading the button gets an empty function, so a second tap cannot start
    // another registration.
    children.push_back(SizedBox({.height = 50,
                                 .child = ElevatedButton({.onPressed = loading ? std::function<void()>() : guarded([this] { submit(); }),
                                                          .style = toButtonStyle(StyleHelper::primaryButtonStyle()),
                                                          .child = Text("Register", {.style = TextStyle{.color = Colors::white,
                                                                                                        .fontSize = 16,
                                                                                                        .fontWeight = FontWeight::bold}})})}));
    children.push_back(SizedBox({.height = 10}));
    if (loading) children.push_back(Loading());
    return SingleChildScrollView(Padding({.padding = EdgeInsets{15, 5, 15, 5},
                                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .children = std::move(children)})}));
  }

  ViewRef field(const std::string& label, const std::string& hint, TextEditingController& controller,
                std::optional<TextInputType> keyboard, bool enabled, std::optional<int> maxLength = std::nullopt) const {
    return LabelWithInput({.label = label,
                           .controller = &controller,
                           .hint = hint,
                           .keyboardType = keyboard,
                           .maxLength = maxLength,
                           .enabled = enabled,
                           .maxLines = 1});
  }

  // `under` keys the field by the pick it depends on.
  static ViewRef extra(const AdditionalRegistrationFieldDefinition& definition, TextEditingController& controller,
                       ValueNotifier<std::string>* picks, std::optional<std::vector<std::string>> options = std::nullopt,
                       const std::string& under = "") {
    // Given options win over the definition's items, even when the given list is empty. Only an
    // absent optional falls back, which is how a college field can still offer its own items when
    // the city has no entry.
    AdditionalRegistrationFieldWidget field({.label = definition.label,
                                             .isDropdown = definition.isDropdown,
                                             .controller = &controller,
                                             .dropdownItems = options ? std::move(options) : std::optional(definition.items),
                                             .valueNotifier = picks});
    // A different key makes the framework build a new field state instead of updating the old one.
    field.key = ValueKey<std::string>(under);
    return field;
  }

  // Each picker is made anew when the pick before it changes, so nothing typed under the old
  // choice stays in it.
  Views extraFields() {
    const auto& fields = view().source.fields;
    // The two middle pickers are defined here with a label and no items, so they have options only
    // once the pick before them is found in the document.
    const AdditionalRegistrationFieldDefinition statePicker{.label = "State", .isDropdown = true};
    const AdditionalRegistrationFieldDefinition cityPicker{.label = "City", .isDropdown = true};
    return {
        extra(fields.programme, programme_, nullptr),
        extra(fields.collegeYear, collegeYear_, nullptr),
        extra(fields.country, country_, &pickedCountry_),
        ValueListenableBuilder<std::string>(pickedCountry_, [this, statePicker](BuildContext&, const std::string& country) {
          // The list is looked up by the text in `country_`, while the `country` argument serves
          // only as the key. Both agree because the picker writes the controller before the
          // notifier.
          return extra(statePicker, state_, &pickedState_, buildStatesList(), country);
        }),
        ValueListenableBuilder<std::string>(pickedState_, [this, cityPicker](BuildContext&, const std::string& state) {
          return extra(cityPicker, city_, &pickedCity_, buildCitiesList(), state);
        }),
        ValueListenableBuilder<std::string>(pickedCity_, [this, fields](BuildContext&, const std::string& city) {
          // The definition comes from a copy of `fields` held by the closure, since the local
          // reference ends with this method while the builder runs again on every city pick.
          return extra(fields.college, college_, nullptr, buildCollegesList(), city);
        }),
        extra(fields.batch, batch_, nullptr),
    };
  }

  ViewRef termsRow() {
    const std::string link = FlavorConfig::instance().termsAndConditionsLink;
    return Row({.children = {
                    ValueListenableBuilder<bool>(terms_, [this](BuildContext&, const bool& agreed) -> ViewRef {
                      return Checkbox({.key = ValueKey<std::string>("terms"),
                                       .value = agreed,
                                       .onChanged = [this](bool checked) { terms_.setValue(checked); },
                                       .activeColor = Color(FlavorConfig::instance().primaryColor)});
                    }),
                    Text("I agree with ", {.style = TextStyle{.color = Colors::black}}),
                    GestureDetector({.onTap = guarded([this, link] {
                                       UIHelper::openLinks(link, UIHelper::messageSinkFor(context())).ignore();
                                     }),
                                     .child = Text("Terms and Conditions", {.style = TextStyle{.color = Colors::blue,
                                                                                               .decoration = TextDecoration::underline}})}),
                }});
  }

  // The first failing check's message; none when the entries may be sent.
  std::optional<std::string> validateFields() const {
    // The checks follow the order of the fields on the page, so the message names the topmost
    // wrong entry. Phone and email are both required, whichever of them the student came with.
    if (!FormValidator::isNameValid(name_.text())) return "Invalid Name";
    if (!FormValidator::isPhoneValid(phone_.text())) return "Invalid Phone Number";
    if (!FormValidator::isEmailValid(email_.text())) return "Invalid Email Address";
    if (isStringNOE(country_.text())) return "Please select a country";
    if (isStringNOE(state_.text())) return "Please select a state";
    if (isStringNOE(city_.text())) return "Please select a city";
    const std::string& password = password_.text();
    // The length is counted in characters, not bytes: "pässe" takes 6 bytes but has 5 characters
    // and is refused. Six spaces are long enough but fail the blank test before it.
    if (password.find_first_not_of(" \t\n\r") == std::string::npos || utf8Length(password) < 6)
      return "Password must be at least 6 letter";
    return std::nullopt;
  }

  void submit() {
    UIHelper::hideKeyboard(context());
    // Consent is asked for before the entries are checked, so a form with both problems reports
    // the missing tick first.
    if (!terms_.value()) return UIHelper::showMessage(context(), "Agree the Terms and Conditions to proceed.");
    if (auto failure = validateFields()) return UIHelper::showMessage(context(), *failure);
    // Covers the gap between the tap and the bloc's loading state: the user id is still being read
    // then, and the button is still active.
    if (sending_) return;
    sending_ = true;
    // `send` uses this object again after its await, so it is started through `lifetime_` rather
    // than on its own.
    lifetime_.run([this] { return send(); }).detach();
  }

  Future<void> send() {
    std::string userId = co_await storage::LocalRepo().getUserId();
    RegisterUserThroughOtp event;
    event.fields = {{"userid", std::move(userId)}, {"name", name_.text()},   {"phone", phone_.text()},
                    {"state", state_.text()},      {"email", email_.text()}, {"password", password_.text()}};
    // The picked city is sent under "district", the rest under numbered keys. City and country
    // have already passed `validateFields`, so only programme, year, college and batch can be left
    // out here.
    const std::pair<const char*, const TextEditingController*> optional[] = {
        {"district", &city_},   {"info_1", &programme_}, {"info_2", &collegeYear_},
        {"info_3", &country_},  {"info_4", &college_},   {"info_5", &batch_}};
    // Blank entries are omitted from the event instead of being sent as empty strings.
    for (const auto& [key, field] : optional)
      if (!isStringNOE(field->text())) event.fields.emplace_back(key, field->text());
    // From here on the bloc's loading state takes over the blocking of further taps.
    sending_ = false;
    context().read<OtpAuthenticationBloc>().add(std::move(event));
  }

  // Only while the form is the top page: the screens beneath listen to the same bloc.
  void onAnswer(BuildContext& context, const OtpAuthenticationState& state) {
    Route* route = ModalRoute::of(context);
    // With no route found the answer is handled as if the form were on top; only a route known to
    // be covered is passed over.
    if (route && !route->isCurrent()) return;
    // States other than success and error, such as loading, need no action here, as the builder in
    // `build` takes care of the loading view.
    if (std::holds_alternative<UserRegistered>(state))
      moveTo(context, Home(), {.clearRoute = true});
    else if (const auto* error = std::get_if<OtpAuthenticationError>(&state))
      UIHelper::showMessage(context, error->message);
  }

  TextEditingController name_, phone_, email_, password_, programme_, collegeYear_, country_, batch_, state_, city_, college_;
  // The kept entries of the picked country and state, and their names.
  const Json* states_ = nullptr;
  const Json* cities_ = nullptr;
  // Names of the last lists built. An empty one stops the next lookup early.
  std::vector<std::string> stateNames_, cityNames_;
  ValueNotifier<std::string> pickedCountry_, pickedState_, pickedCity_;
  ValueNotifier<bool> terms_{false};
  // Declared after the notifiers they belong to, so the subscriptions end before the notifiers are
  // destroyed.
  ListenerHandle countryChanges_, stateChanges_, cityChanges_;
  // Exactly one of the two is true once `initState` has run, and neither changes afterwards.
  bool identifiedByEmail_ = false;
  bool identifiedByPhone_ = false;
  // True from an accepted tap until the event is handed to the bloc.
  bool sending_ = false;
  Lifetime lifetime_;
};

}  // namespace

std::unique_ptr<StateBase> NorvalestOtpSignUpRegistration::createState() const { return std::make_unique<NorvalestState>(); }

}  // namespace app
