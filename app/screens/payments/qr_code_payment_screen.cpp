#include "app/screens/payments/qr_code_payment_screen.h"

#include <fmt/format.h>

#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/screens/home/home.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

std::string qrTimeLeftText(int secondsLeft) { return fmt::format("{:02}:{:02}", secondsLeft / 60, secondsLeft % 60); }

namespace {

const IconData kTimerIcon{0xe662, "MaterialIcons", "timer"};

class QRCodePaymentScreenState final : public State<QRCodePaymentScreen> {
 public:
  void initState() override {
    bloc_ = &context().read<QRCodePaymentBloc>();
    bloc_->add(CreateQRPaymentEvent{view().request, view().storeNotes});
  }

  void dispose() override {
    countdown_.cancel();
    poll_.cancel();
    storage::LocalRepo().remove(storage::keys::kDiscountModel);
    State::dispose();
  }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = BlocListener<QRCodePaymentBloc>(
                               [this](BuildContext& at, const QRCodePaymentState& state) { onState(at, state); }, content()),
                           .showAppBar = true,
                           .backgroundColor = Colors::white});
  }

 private:
  // Only what the bloc says after this screen asked counts: a state left by an earlier screen,
  // or a late answer to its polls, is not this screen's.
  void onState(BuildContext& at, const QRCodePaymentState& state) {
    if (const auto* created = std::get_if<QRCodePaymentCreatedState>(&state)) {
      setState([&] { qr_ = created->qr; });
    } else if (const auto* error = std::get_if<QRCodePaymentErrorState>(&state)) {
      leave(at, error->message);
    } else if (std::holds_alternative<QRCodePaymentTimeOver>(state) && qr_) {
      leave(at, "Session expired. Please try again!");
    } else if (std::holds_alternative<QRCodePaymentSuccessfullState>(state) && started_) {
      // Paid: as after a card payment, the cart is done with and a linked course's base is left.
      storage::LocalRepo().remove(storage::keys::kCart);
      restoreBaseUrl();
      UIHelper::showMessage(at, "Payment successful");
      moveTo(at, std::make_shared<Home>(), {.clearRoute = true});
    }
  }

  void leave(BuildContext& at, const std::string& message) {
    auto& navigator = Navigator::of(at);
    if (auto* route = ModalRoute::of(at)) UIHelper::closeRoute(*route);
    UIHelper::showMessage(navigator.context(), message);
  }

  ViewRef content() {
    if (!qr_) return std::make_shared<Loading>();
    Views layers;
    if (trimmed(qr_->qrCode).empty()) {
      layers.push_back(Center(Text("Unable to generate QR code at the moment.\nPlease try using other payment methods.",
                                   {.textAlign = TextAlign::center})));
    } else {
      layers.push_back(Positioned::fill(Image::network(qr_->qrCode, {.fit = BoxFit::contain, .onLoaded = guarded([this] { pictureArrived(); })})));
      if (!started_) layers.push_back(Center(std::make_shared<Loading>()));
    }
    layers.push_back(Positioned({.left = 0, .right = 0, .bottom = 20,
                                 .child = Column({.mainAxisSize = MainAxisSize::min,
                                                  .children = {Icon(kTimerIcon, {.size = 28}),
                                                               Text(qrTimeLeftText(secondsLeft_), {.style = TextStyle{.fontSize = 18}})}})}));
    return Stack({.children = std::move(layers)});
  }

  void pictureArrived() {
    if (started_) return;
    setState([&] { started_ = true; });
    addPostFrameCallback(guarded([this] { startTimers(); }));
  }

  void startTimers() {
    countdown_ = Timer::periodic(1s, guarded([this](Timer& timer) {
      if (secondsLeft_ < 1) {
        timer.cancel();
        bloc_->add(QRPaymentTimeOverEvent{});
        return;
      }
      setState([&] { --secondsLeft_; });
    }));
    poll_ = Timer::periodic(5s, guarded([this](Timer& timer) {
      if (!qr_ || trimmed(qr_->id).empty()) return timer.cancel();
      bloc_->add(CheckQRPaymentPaymentEvent{qr_->id});
    }));
  }

  QRCodePaymentBloc* bloc_ = nullptr;
  std::optional<models::QRCodePaymentModel> qr_;
  Timer countdown_, poll_;
  int secondsLeft_ = 300;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<StateBase> QRCodePaymentScreen::createState() const { return std::make_unique<QRCodePaymentScreenState>(); }

}  // namespace app
