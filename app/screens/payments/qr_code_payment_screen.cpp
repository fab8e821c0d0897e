#include "app/screens/payments/qr_code_payment_screen.h"

#include <fmt/format.h>

#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_description.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/screens/home/home.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/core/timer.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/image_cache/image_cache.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

std::string qrTimeLeftText(int secondsLeft) { return fmt::format("{:02}:{:02}", secondsLeft / 60, secondsLeft % 60); }

namespace {

const IconData kTimerIcon{0xe662, "MaterialIcons", "timer"};
constexpr const char* kPictureFailed = "The QR code could not be loaded.";
constexpr const char* kCannotCheck = "The payment cannot be checked right now. If you have paid, it will show in Purchases.";
constexpr const char* kStateUnknown = "The payment could not be checked: look in Purchases before paying again.";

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
  // or a late answer to its polls, is not this screen's; poll answers name their code.
  void onState(BuildContext& at, const QRCodePaymentState& state) {
    if (const auto* created = std::get_if<QRCodePaymentCreatedState>(&state)) {
      setState([&] {
        qr_ = created->qr;
        pictureFailed_ = false;
      });
      if (!trimmed(qr_->qrCode).empty()) lifetime.run([this, url = qr_->qrCode] { return watchPicture(url); }).detach();
    } else if (const auto* error = std::get_if<QRCodePaymentErrorState>(&state)) {
      leave(at, error->message);
    } else if (const auto* pending = std::get_if<QRCodePaymentPendingState>(&state); pending && isOurs(pending->qrCodeId)) {
      setState([&] { checkFailure_ = pending->checkFailure; });
    } else if (std::holds_alternative<QRCodePaymentTimeOver>(state) && qr_) {
      // With the checks failing nobody knows whether the student paid: say where to look.
      leave(at, checkFailure_ ? kStateUnknown : "Session expired. Please try again!");
    } else if (const auto* paid = std::get_if<QRCodePaymentSuccessfullState>(&state); paid && started_ && isOurs(paid->qrCodeId)) {
      // Paid: as after a card payment, the cart is done with and a linked course's base is left.
      storage::LocalRepo().remove(storage::keys::kCart);
      restoreBaseUrl();
      const auto& request = view().request;
      UIHelper::showMessage(at, UIHelper::purchaseDoneMessage("Payment successful", request.title, request.itemType));
      moveTo(at, std::make_shared<Home>(), {.clearRoute = true});
    }
  }

  bool isOurs(const std::string& qrCodeId) const { return qr_ && qr_->id == qrCodeId; }

  // The message goes to the app's messenger, taken while this page is still there to find it.
  void leave(BuildContext& at, const std::string& message) {
    auto show = UIHelper::messageSinkFor(at);
    if (auto* route = ModalRoute::of(at)) UIHelper::closeRoute(*route);
    show(message);
  }

  // A new code, and so a new picture, when the first one could not be shown.
  void retry() {
    setState([&] {
      qr_.reset();
      pictureFailed_ = false;
    });
    bloc_->add(CreateQRPaymentEvent{view().request, view().storeNotes});
  }

  ViewRef content() {
    if (!qr_) return std::make_shared<Loading>();
    Views layers;
    if (trimmed(qr_->qrCode).empty()) {
      layers.push_back(Center(Text("Unable to generate QR code at the moment.\nPlease try using other payment methods.",
                                   {.textAlign = TextAlign::center})));
    } else if (pictureFailed_) {
      layers.push_back(Center(Column({.mainAxisSize = MainAxisSize::min,
                                      .children = {Text(kPictureFailed, {.textAlign = TextAlign::center}), SizedBox({.height = 12}),
                                                   PrimaryButton({.onPressed = guarded([this] { retry(); }), .text = "Retry"})}})));
    } else {
      layers.push_back(Positioned::fill(Image::network(qr_->qrCode, {.fit = BoxFit::contain, .onLoaded = guarded([this] { pictureArrived(); })})));
      if (!started_) layers.push_back(Center(std::make_shared<Loading>()));
    }
    Views bottom{Icon(kTimerIcon, {.size = 28}), Text(qrTimeLeftText(secondsLeft_), {.style = TextStyle{.fontSize = 18}})};
    if (checkFailure_)
      bottom.insert(bottom.begin(), Padding({.padding = EdgeInsets::only(16, 0, 16, 8),
                                             .child = Text(kCannotCheck, {.style = TextStyle{.color = Colors::red}, .textAlign = TextAlign::center})}));
    layers.push_back(Positioned({.left = 0, .right = 0, .bottom = 20, .child = Column({.mainAxisSize = MainAxisSize::min, .children = std::move(bottom)})}));
    return Stack({.children = std::move(layers)});
  }

  // The picture's bytes come through the app's picture cache, the fetch the image itself
  // shares: when they cannot be had, there is nothing to scan.
  Future<void> watchPicture(std::string url) {
    bool failed = false;
    try {
      co_await platform::ImageCache::shared().load(url);
    } catch (...) {
      failed = true;
    }
    if (failed && qr_ && qr_->qrCode == url) pictureFailed();
  }

  void pictureFailed() {
    if (started_ || pictureFailed_) return;
    setState([&] { pictureFailed_ = true; });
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
  bool pictureFailed_ = false;
  std::optional<std::string> checkFailure_;  // the last poll's failure, none once one answers
};

}  // namespace

std::unique_ptr<StateBase> QRCodePaymentScreen::createState() const { return std::make_unique<QRCodePaymentScreenState>(); }

}  // namespace app
