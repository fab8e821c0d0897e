/*
 * Offers Telegram groups in three places: a list of groups, an invite shown after a purchase, and
 * a strip that reminds a student who has not joined. The list only draws what TelegramBloc
 * reports, while the dialog and the strip send the same query for an invite and read the reply
 * with inviteLinkOf. Both take status 200 as the answer with the link and 409 as a student who is
 * already connected. They differ in patience: the dialog waits, asks again and offers a retry,
 * whereas the strip asks once and stays hidden when that brings no link.
 */
#include "app/screens/telegram/telegram.h"

#include <optional>
#include <string>
#include <variant>

#include "app/api/network_helper_social.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/share_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr const char* kTelegramPicture = "assets/images/telegram.png";
constexpr const char* kJoin = "Join our Telegram Group";
constexpr const char* kUnable = "Unable to generate link right now.";
const IconData kCopyIcon{0xe14d, "MaterialIcons", "content_copy"};

// The dialog and the strip both build their query here, so they name the item in the same two
// fields.
models::Json linkQuery(const std::string& itemType, const std::string& itemId) {
  return models::Json{{"item_type", itemType}, {"item_id", itemId}};
}

ViewRef bold(const std::string& text) {
  return Text(text, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}, .maxLines = 2, .overflow = TextOverflow::ellipsis});
}

class TelegramViewState final : public State<Telegram> {
 public:
  void initState() override { context().read<TelegramBloc>().add(LoadTelegram{view().courseId, view().itemType}); }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<TelegramBloc>([](BuildContext&, const TelegramState& state) -> ViewRef {
      if (std::holds_alternative<TelegramLoading>(state)) return std::make_shared<Loading>();
      if (std::holds_alternative<NoTelegram>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No Data"});
      if (const auto* error = std::get_if<TelegramError>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
      // The row builder keeps its own copy of the list, since rows can be asked for after this
      // call has returned and the bloc has moved on to another state. The count comes from the
      // same list, which keeps the index in range.
      if (const auto* loaded = std::get_if<TelegramLoaded>(&state))
        return std::make_shared<CustomListBuilder>(CustomListBuilderOptions{
            .itemCount = static_cast<int>(loaded->list.size()),
            .itemBuilder = [list = loaded->list](BuildContext&, int index) -> ViewRef {
              return std::make_shared<TelegramCard>(list[static_cast<std::size_t>(index)]);
            },
            .shrinkWrap = false});
      return std::make_shared<Offline>();
    });
  }
};

// Where the dialog stands: asking (with what it says meanwhile), answered, or given up.
struct LinkAsking {
  // Shown under the spinner; it tells the first round from one started with "Retry".
  std::string message;
};
struct LinkAnswered {
  // None when the answer came without an "invite_link". The dialog then draws just its header,
  // which has its close button by that time.
  std::optional<std::string> link;
};
// Reached by a failed request, a second 404, a status without a case of its own, or a 200 whose
// data cannot be read. This is the step that offers "Retry".
struct LinkUnavailable {};
using LinkDialogStep = std::variant<LinkAsking, LinkAnswered, LinkUnavailable>;

// step_ alone decides what is drawn, and after the first value it is changed only inside setState.
// A round starts in LinkAsking, waits kTelegramLinkWait and asks. With that wait at 5 seconds, a
// link that is not ready is given up no sooner than 10 seconds after the start: 5 before the first
// request and 5 between its 404 and the second. Both the close button and a 409 leave through
// closeDialog.
class DialogState final : public State<PostPaymentTelegramLinkDialog> {
 public:
  void initState() override { fetchLink(); }

  ViewRef build(BuildContext& context) override {
    Views column{header()};
    if (const auto* asking = std::get_if<LinkAsking>(&step_)) {
      column.push_back(SizedBox({.height = 20}));
      column.push_back(Center(CircularProgressIndicator()));
      column.push_back(SizedBox({.height = 14}));
      column.push_back(Text(asking->message, {.textAlign = TextAlign::center}));
    } else if (const auto* answered = std::get_if<LinkAnswered>(&step_); answered && !UIHelper::isStringNOE(answered->link)) {
      // The handlers below outlive this build, and step_ may change before a tap, so they keep
      // their own copy of the link.
      const std::string link = *answered->link;
      column.push_back(SizedBox({.height = 16}));
      column.push_back(Row({.children = {Expanded({.child = Text(link, {.maxLines = 1, .overflow = TextOverflow::ellipsis})}),
                                         IconButton({.onPressed = [&context, link] { copy(context, link); },
                                                     .tooltip = "Copy",
                                                     .child = Icon(kCopyIcon, {.size = 20})})}}));
      column.push_back(SizedBox({.height = 12}));
      column.push_back(PrimaryButton({.onPressed = [&context, link] { UIHelper::openLinks(link, UIHelper::messageSinkFor(context)).detach(); },
                                      .text = "Join",
                                      .isFullWidth = true,
                                      .fontSize = 16}));
    } else if (std::holds_alternative<LinkUnavailable>(step_)) {
      column.push_back(SizedBox({.height = 16}));
      column.push_back(Text(kUnable, {.textAlign = TextAlign::center}));
      column.push_back(TextButton({.onPressed = guarded([this] { retry(); }), .child = Text("Retry")}));
    }
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(column)});
  }

 private:
  ViewRef header() {
    // There is no close button while a request is awaited; an empty box takes its place in the row
    // until the step is no longer LinkAsking.
    ViewRef close = std::holds_alternative<LinkAsking>(step_)
                        ? ViewRef(SizedBox({.width = 40, .height = 40}))
                        : ViewRef(IconButton({.onPressed = guarded([this] { closeDialog(); }),
                                              .tooltip = "Close",
                                              .child = Icon(Icons::close, {.size = 22})}));
    return Row({.crossAxisAlignment = CrossAxisAlignment::center,
                .children = {Image::asset(kTelegramPicture, {.width = 28, .height = 28}), SizedBox({.width = 10}),
                             Expanded({.child = bold(kJoin)}), close}});
  }

  static void copy(BuildContext& context, const std::string& link) {
    // The sink is fetched before the copying starts, so the callbacks hold the sink itself and
    // need no context when they run later. Both outcomes are told to the student.
    UIHelper::MessageSink tell = UIHelper::messageSinkFor(context);
    UIHelper::copyToClipboard(link).then([tell] { tell("Link copied to clipboard!"); },
                                         [tell](std::exception_ptr) { tell("Could not copy the link"); });
  }

  // Starts a round of up to two requests, with the wait ahead of the first one too. initState and
  // retry both enter here, so each retry gets a fresh pair of tries.
  void fetchLink() { delay(kTelegramLinkWait).then(guarded([this] { ask(true); })); }

  // Carries first along to answer, which needs it to know whether a 404 may still be followed by
  // another request. A request that fails outright gets no second try of its own and goes straight
  // to LinkUnavailable.
  void ask(bool first) {
    getTelegramLink(NetworkHelper(), linkQuery(view().itemType, view().itemId))
        .then(guarded([this, first](CustomResponseModel reply) { answer(reply, first); }),
              guarded([this](std::exception_ptr) { setState([&] { step_ = LinkUnavailable{}; }); }));
  }

  void answer(const CustomResponseModel& reply, bool first) {
    if (reply.status == 409) return closeDialog();
    if (reply.status == 200) {
      // Starts from the failed step, so that data which inviteLinkOf cannot read leaves the
      // student with "Retry" and the exception does not leave this callback.
      LinkDialogStep next = LinkUnavailable{};
      try {
        next = LinkAnswered{inviteLinkOf(reply)};
      } catch (const std::exception& error) {
        dLog("Telegram invite of " + view().itemId + ": " + error.what());
      }
      return setState([&] { step_ = std::move(next); });
    }
    // Only the first 404 of a round leads to another request. step_ is left alone here, so the
    // spinner and its message stay up through the second wait. Passing false to ask is what ends
    // the round at the next 404.
    if (reply.status == 404 && first) {
      dLog("Telegram invite of " + view().itemId + ": no link yet, asking once more");
      delay(kTelegramLinkWait).then(guarded([this] { ask(false); }));
      return;
    }
    // A second 404, or a status the back-end has no meaning for: the student may try again.
    setState([&] { step_ = LinkUnavailable{}; });
  }

  // Going back to LinkAsking first takes the "Retry" and close buttons away, so a second round is
  // not started beside the one now waiting.
  void retry() {
    setState([&] { step_ = LinkAsking{"Retrying to generate link."}; });
    fetchLink();
  }

  // The success screen becomes the only page: the checkout and the dialog leave with the rest.
  void closeDialog() { moveTo(context(), paymentSuccessScreen(), {.clearRoute = true}); }

  // Begins as asking, so the first build already shows the spinner although the first request goes
  // out only after the wait.
  LinkDialogStep step_ = LinkAsking{"Generating telegram link..."};
};

// Stays hidden unless the whole chain succeeds: the local record does not say connected, the
// request answers 200, and the reply holds a link. Whatever stops the chain is at most logged and
// leaves the page as it was.
class ReminderState final : public State<TelegramLinkReminderWidget> {
 public:
  // The local record is read first, and an item marked as connected causes no request. If the
  // record cannot be read, the strip does not ask either and stays hidden.
  void initState() override {
    storage::LocalRepo().getTelegramConnectStatusByCourseId(view().itemId).then(
        guarded([this](bool connected) {
          if (!connected) ask();
        }),
        guarded([](std::exception_ptr) {}));
  }

  ViewRef build(BuildContext& context) override {
    if (hidden_) return SizedBox::shrink();
    const std::string link = link_;
    return GestureDetector(
        {.onTap = [&context, link] { UIHelper::openLinks(link, UIHelper::messageSinkFor(context)).detach(); },
         .child = Container({.padding = EdgeInsets::symmetric(12, 8),
                             .margin = EdgeInsets::symmetric(10, 6),
                             .decoration = BoxDecoration{.color = Colors::white,
                                                         .borderRadius = BorderRadius::circular(8),
                                                         .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 0.5})},
                             .child = Row({.crossAxisAlignment = CrossAxisAlignment::center,
                                           .children = {Image::asset(kTelegramPicture, {.width = 24, .height = 24}), SizedBox({.width = 10}),
                                                        Expanded({.child = bold(kJoin)}),
                                                        Image::asset("assets/images/redirect.png", {.width = 18, .height = 18})}})})});
  }

 private:
  void ask() {
    // The id is copied so that the reply is logged and recorded under the item that was asked
    // about.
    const std::string id = view().itemId;
    getTelegramLink(NetworkHelper(), linkQuery(view().itemType, id))
        .then(guarded([this, id](CustomResponseModel reply) {
                if (reply.status == 409) {
                  dLog("Telegram reminder of " + id + ": already connected");
                  // Recorded under this id so that a strip created later finds it in initState and
                  // makes no request. The result of the write is not waited for.
                  storage::LocalRepo().setTelegramConnectStatusByCourseId(id).ignore();
                } else if (reply.status == 200) {
                  setSuccessResponse(reply);
                } else {
                  dLog("Telegram reminder: status " + std::to_string(reply.status));
                }
              }),
              [](std::exception_ptr error) { dLog("Telegram reminder failed: " + errorText(error)); });
  }

  // Takes the link from a 200 reply. Data that cannot be read is logged and then treated like a
  // missing link, so in both cases the strip stays hidden.
  void setSuccessResponse(const CustomResponseModel& reply) {
    std::optional<std::string> link;
    try {
      link = inviteLinkOf(reply);
    } catch (const std::exception& error) {
      dLog(std::string("Telegram reminder: ") + error.what());
    }
    // Has to come before *link is read below, as the optional holds nothing after a failed read or
    // a reply without a link.
    if (UIHelper::isStringNOE(link)) return;
    setState([&] {
      link_ = *link;
      hidden_ = false;
    });
  }

  std::string link_;
  // Turns false in the same setState that stores link_, so a visible strip has a link to open. It
  // is not set back to true while this state lives.
  bool hidden_ = true;
};

}  // namespace

// Throws out of its caller on data of the wrong shape, so a caller inside a reply callback has to
// catch it: the dialog turns the failure into LinkUnavailable, the strip into staying hidden.
std::optional<std::string> inviteLinkOf(const CustomResponseModel& reply) {
  return models::requireTextOrNull(reply.data.json(), "invite_link");
}

std::unique_ptr<StateBase> Telegram::createState() const { return std::make_unique<TelegramViewState>(); }
std::unique_ptr<StateBase> PostPaymentTelegramLinkDialog::createState() const { return std::make_unique<DialogState>(); }
std::unique_ptr<StateBase> TelegramLinkReminderWidget::createState() const { return std::make_unique<ReminderState>(); }

ViewRef TelegramCard::build(BuildContext& context) const {
  // Copied for the tap handler, which runs after build has returned and so should not reach into
  // this view.
  const std::string link = group.link;
  return GestureDetector(
      {.onTap = [&context, link] { UIHelper::openLinks(link, UIHelper::messageSinkFor(context)).detach(); },
       .child = Container({.padding = EdgeInsets::all(12),
                           .margin = EdgeInsets::symmetric(10, 5),
                           .decoration = BoxDecoration{.color = Colors::white,
                                                       .borderRadius = BorderRadius::circular(10),
                                                       .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                           .child = Row({.crossAxisAlignment = CrossAxisAlignment::center,
                                         .children = {Image::asset(kTelegramPicture, {.width = 40, .height = 40}), SizedBox({.width = 12}),
                                                      Expanded({.child = bold(group.groupName)})}})})});
}

}  // namespace app
