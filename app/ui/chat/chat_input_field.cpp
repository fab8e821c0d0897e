/*
 * Draws the row under a chat where the student types, attaches a picture or records a voice
 * message, and sends the result through the Firebase helper. A text leaves the box at once, is
 * stored, and only then scrolls the list and starts a notification to the admins; a failed send
 * brings it back. Pictures and voice files take a shorter path: upload, then scroll. While a
 * recording runs, the recording_ flag hides the attachment and send buttons. The notification's
 * JSON is built by a separate function that takes all its input as arguments.
 */
#include "app/ui/chat/chat_input_field.h"

#include "app/api/network_helper.h"
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/ui/chat/chat_voice_recorder.h"
#include "app/ui/material_icon.h"
#include "app/ui/screen_context.h"
#include "engine/views/change_notifier.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::Json;

// Given for both the enabled and the focused state, so no outline appears when the box gains
// focus.
const BorderSide kNoBorder{.color = Colors::transparent, .width = 0};
const char* const kSendFailed = "Your message could not be sent. Please try again.";

// Both parameters are taken by value: the coroutine pauses at each co_await, and a reference into
// the view could be gone when it resumes.
Future<void> postAdminNotification(ChatInputFieldOptions field, std::string text) {
  storage::LocalRepo repo;
  AdminNotificationValues values;
  values.userName = co_await repo.getUserName();
  values.userId = co_await repo.getUserId();
  values.cd = co_await storage::LocalRepo::getCD();
  values.now = firebase_support::nowMs();
  auto body = adminNotificationBody(field, text, values);
  // No body means there is nobody to address, so it ends quietly without a request.
  if (!body) co_return;
  co_await NetworkHelper().sendAdminNotification(std::move(*body));
}

class ChatInputFieldState final : public State<ChatInputField> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& config = FlavorConfig::instance();
    Views row{SizedBox({.width = 10})};
    // Hidden during a recording, so no picture can be picked halfway through a voice message.
    if (config.allowAttachmentsInChats && !recording_) row.push_back(attachmentButton(context));
    row.push_back(SizedBox({.width = 10}));
    Views box{Expanded({.child = TextField({.key = ValueKey<std::string>("chat-message-box"),
                                            .controller = &messageController_,
                                            .decoration = InputDecoration{.hintText = "Type your message here ", .enabledBorder = kNoBorder,
                                                                          .focusedBorder = kNoBorder},
                                            .textInputAction = TextInputAction::send,
                                            .onSubmitted = [this, &context](const std::string&) { _sendMessage(context); }})})};
    if (!recording_)
      box.push_back(GestureDetector({.key = ValueKey<std::string>("chat-send"),
                                     .onTap = [this, &context] { _sendMessage(context); },
                                     .child = Image::asset("assets/images/chat_send.png", {.width = 30, .height = 30})}));
    row.push_back(Expanded({.child = Container({.padding = EdgeInsets::symmetric(12, 2),
                                                .decoration = BoxDecoration{.color = Color(0xFFF1F3F6), .borderRadius = BorderRadius::circular(24)},
                                                .child = Row({.children = std::move(box)})})}));
    if (config.voiceMessageInChats) {
      row.push_back(SizedBox({.width = 6}));
      // The recorder reports back through three callbacks. Finishing clears the flag before the
      // upload begins, so the buttons return without waiting for the network; cancelling only
      // clears the flag.
      row.push_back(std::make_shared<ChatVoiceRecorder>(ChatVoiceRecorderOptions{
          .onStart = [this] { setState([this] { recording_ = true; }); },
          .onFinished = [this, &context](std::string file) {
            setState([this] { recording_ = false; });
            sendVoice(context, std::move(file));
          },
          .onCancel = [this] { setState([this] { recording_ = false; }); }}));
    }
    row.push_back(SizedBox({.width = 6}));
    return Padding({.padding = EdgeInsets::symmetric(0, 6), .child = Row({.children = std::move(row)})});
  }

 private:
  ViewRef attachmentButton(BuildContext& context) {
    return GestureDetector({.key = ValueKey<std::string>("chat-attach"),
                            .onTap = [this, &context] { sendImage(context); },
                            .child = Container({.width = 40, .height = 40,
                                                .decoration = BoxDecoration{.color = Color(0xFF263238), .shape = BoxShape::circle},
                                                .child = Center({.child = Icon(materialIcon("add"), {.size = 24, .color = Colors::white})})})});
  }

  // Reached from both the keyboard's send key and the send button. Only a truly empty text is
  // refused; one made of blanks is sent.
  void _sendMessage(BuildContext& context) {
    const std::string text = messageController_.text();
    if (text.empty()) return;
    // Cleared before the send starts, so a second tap finds an empty box and does not send the
    // text twice, and the student can type on meanwhile.
    messageController_.clear();
    const auto& field = static_cast<const ChatInputFieldOptions&>(view());
    lifetime.run([&] { return database_.onSendButtonPressed(text, field.isFolderCourse, field.isGroupChat, field.roomId); })
        .then(guarded([this, text] {
                scrollToNewest();
                _sendAdminNotification(text);
              }),
              guarded([this, &context, text](std::exception_ptr error) {
                // Nothing was written: the text goes back where the student typed it.
                dLog("Error sending chat message: " + errorText(error));
                // Restored only while the box is still empty: if "hello" fails after the student
                // has begun typing "are", the new text stays and "hello" is not put back.
                if (messageController_.text().empty()) messageController_.setText(text);
                UIHelper::showMessage(context, kSendFailed);
              }));
  }

  // By now the message itself is stored, so a notification that fails is a matter for the log and
  // the student is not told.
  void _sendAdminNotification(std::string text) {
    firebase_support::runLogged(postAdminNotification(static_cast<const ChatInputFieldOptions&>(view()), std::move(text)),
                                "Error sending admin notification: ");
  }

  // A failed upload has shown its own message and sent nothing.
  void sendImage(BuildContext& context) {
    // The slice to the options type gives direct access to the chat's course, group and room
    // settings, which tell the helper where the message belongs.
    const auto& field = static_cast<const ChatInputFieldOptions&>(view());
    lifetime.run([&] { return database_.onImageUploadButtonPressed(context, field.isFolderCourse, field.isGroupChat, field.roomId); })
        .then(guarded([this] { scrollToNewest(); }), [](std::exception_ptr error) { dLog("Error sending chat image: " + errorText(error)); });
  }

  void sendVoice(BuildContext& context, std::string file) {
    const auto& field = static_cast<const ChatInputFieldOptions&>(view());
    lifetime.run([&] { return database_.onAudioUploadButtonPressed(context, std::move(file), field.isFolderCourse, field.isGroupChat, field.roomId); })
        .then(guarded([this] { scrollToNewest(); }), [](std::exception_ptr error) { dLog("Error sending voice message: " + errorText(error)); });
  }

  void scrollToNewest() {
    // The controller is optional, and one without clients has no list to move, so both are checked
    // first. The scroll's result is dropped because nothing waits for it.
    if (auto* controller = view().scrollController; controller && controller->hasClients())
      UIHelper::scrollToEnd(*controller, {.reverse = true}).ignore();
  }

  FirebaseHelper database_;
  // The text field holds a pointer to this controller, so it is a member: the typed text must
  // outlive each rebuild of the row.
  TextEditingController messageController_;
  // Changed only inside setState, since build reads it to decide which buttons to show.
  bool recording_ = false;
};

}  // namespace

std::optional<Json> adminNotificationBody(const ChatInputFieldOptions& field, const std::string& text,
                                          const AdminNotificationValues& values) {
  // A group topic and title need the course's slug and name, so without a course no message can be
  // made. A one-to-one chat needs none.
  if (field.isGroupChat && !field.course) return std::nullopt;
  const std::string prefix = "com.mirelo.admin-" + values.cd;
  std::string topic, topicUrl, title;
  if (field.isGroupChat) {
    // With cd "7", slug "maths" and room "42", the topic ends in "7-maths-42", so each room has
    // its own. One-to-one chats of that cd share a single topic ending in "7-chat-notification".
    topic = prefix + "-" + models::textForm(field.course->courseSlug) + "-" + field.roomId;
    topicUrl = topic;
    title = "New Message in " + models::textForm(field.course->courseName) + " Group Chat";
  } else {
    topic = prefix + "-chat-notification";
    topicUrl = "/topics/" + topic;
    title = values.userName;
  }
  Json data = Json::object();
  data["body"] = text;
  // One-to-one chats carry the student's id here; a group message is identified by roomId and
  // courseId below and carries "0".
  data["itemid"] = field.isGroupChat ? "0" : values.userId;
  data["notification_title"] = title;
  data["title"] = title;
  data["itemtype"] = field.isGroupChat ? "GROUP_CHAT" : "CHAT";
  data["url"] = "";
  data["image"] = "";
  data["topic_url"] = topicUrl;
  // The time in milliseconds serves as the id, written as text: the data part of a Firebase
  // message takes string values only, which is also why isFolder is "1" or "0".
  data["notification_id"] = std::to_string(values.now);
  if (field.isGroupChat) {
    data["roomId"] = field.roomId;
    data["courseId"] = models::textForm(field.course->id);
    data["isFolder"] = field.isFolderCourse ? "1" : "0";
  }
  Json message = Json::object();
  message["topic"] = topic;
  message["data"] = std::move(data);
  Json body = Json::object();
  body["message"] = std::move(message);
  return body;
}

std::unique_ptr<StateBase> ChatInputField::createState() const { return std::make_unique<ChatInputFieldState>(); }

}  // namespace app
