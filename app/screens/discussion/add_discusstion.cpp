/*
 * Draws the form for a new doubt and posts it through the shared DoubtBloc. Once the stored user
 * is there, the form asks the bloc for the exams, then for the teachers, then for the doubt list,
 * sending each request when the state that answers the one before arrives. The answers fill the
 * choosers, while the text and the picture live in the state object between rebuilds. Posting
 * uploads the picture first, if there is one, and then adds AddDoubt; the form is cleared when the
 * bloc reports DoubtAdded.
 */
#include "app/screens/discussion/add_discusstion.h"

#include <filesystem>

#include "app/blocs/doubt/doubt_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/discussion/doubt_views.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/sheets/upload_media_pop_up.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using UserSnapshot = AsyncSnapshot<std::optional<models::SignInData>>;

const TextStyle labelStyle{.color = Color(0xFF616161), .fontSize = 14, .fontWeight = FontWeight::w600};

// The pointer to member picks the text field of Record, so one template serves both exams and
// teachers. An item's value is that same name and not an id, which is why posting has to look the
// id up again.
template <class Record>
ViewRef chooser(const char* key, const char* label, const std::vector<Record>& records, std::string Record::*name,
                const std::string& chosen, std::function<void(std::string)> onChosen) {
  std::vector<DropdownItem<std::string>> items;
  for (const auto& record : records) items.push_back({record.*name, Text(record.*name)});
  return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                 .mainAxisSize = MainAxisSize::min,
                 .children = {SizedBox({.height = 14}), Text(label, {.style = labelStyle}), SizedBox({.height = 4}),
                              DropdownButton<std::string>({.key = ValueKey<std::string>(key),
                                                           .value = chosen,
                                                           .items = std::move(items),
                                                           .onChanged = std::move(onChosen),
                                                           .isExpanded = true})}});
}

class AddDiscusstionState final : public State<AddDiscusstion> {
 public:
  ViewRef build(BuildContext&) override {
    ViewRef body = FutureBuilder<std::optional<models::SignInData>>(
        {.start = [] { return storage::LocalRepo().getUserData(); },
         .builder = [this](BuildContext& context, const UserSnapshot& snapshot) -> ViewRef {
           // The outer optional is empty until the read delivers, and the inner one can be empty
           // as well; both cases leave the loading view up.
           if (!snapshot.data || !*snapshot.data) return Loading();
           // The builder can run again on a rebuild, so the flag lets the first request out once.
           // It is set before the add, so that onState would not drop an answer arriving during
           // that call.
           if (!started_) {
             started_ = true;
             context.read<DoubtBloc>().add(LoadDoubtExam{"-1"});
           }
           return form((*snapshot.data)->name);
         }});
    return BlocListener<DoubtBloc>([this](BuildContext& context, const DoubtState& state) { onState(context, state); },
                                   CustomScaffold({.body = body, .showDrawer = false, .backgroundColor = Colors::white,
                                                   .title = "Add Discussion"}));
  }

 private:
  // Moves the chain of requests on and stores the answers. The ifs are not exclusive:
  // DoubtExamLoaded is stored by the first block and then also triggers the teacher request in the
  // second.
  void onState(BuildContext& context, const DoubtState& state) {
    // The bloc is shared, so states caused by other screens can arrive before this form has asked
    // for anything; acting on them would start the chain early.
    if (!started_) return;
    DoubtBloc& bloc = context.read<DoubtBloc>();
    if (const auto* loaded = std::get_if<DoubtExamLoaded>(&state)) {
      setState([this, loaded] {
        exams_ = loaded->exams;
        // back() is defined only for a non-empty list, so DoubtExamLoaded has to carry at least
        // one exam.
        chosenExam_ = loaded->exams.back().examName;
      });
    }
    // Having no exams does not end the chain: the teachers are requested either way, and the exam
    // chooser is left out.
    if (std::holds_alternative<DoubtExamLoaded>(state) || std::holds_alternative<NoDoubtExams>(state))
      bloc.add(LoadDoubtTeacher{view().courseId});
    if (const auto* loaded = std::get_if<DoubtTeacherLoaded>(&state)) {
      setState([this, loaded] {
        teachers_ = loaded->teachers;
        // As with the exams, front() needs at least one teacher in the list.
        chosenTeacher_ = loaded->teachers.front().name;
      });
    }
    // What was typed goes only once the doubt was accepted: a refused post keeps it.
    if (std::holds_alternative<DoubtAdded>(state) && mounted())
      setState([this] {
        text_.clear();
        image_.reset();
      });
    // The exam and teacher answers have replaced the list as the bloc's state, so the list is
    // requested again at the end of the chain, and once more after an add or a delete to pick up
    // the change.
    if (std::holds_alternative<DoubtTeacherLoaded>(state) || std::holds_alternative<NoDoubtTeachers>(state) ||
        std::holds_alternative<DoubtAdded>(state) || std::holds_alternative<DoubtDeleted>(state))
      bloc.add(doubtListRequest(view().myDoubts, view().courseId));
  }

  // Builds the form from the current fields. A chooser appears only once its optional holds a
  // list, so the student can type before the answers are in.
  ViewRef form(const std::string& name) {
    Views parts{Row({.children = {doubt_views::letterAvatar(name, 40), SizedBox({.width = 10}),
                                  Text(name, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}})}})};
    if (exams_)
      parts.push_back(chooser("exam", "Choose Exam", *exams_, &models::DoubtExamData::examName, chosenExam_,
                              [this](std::string exam) { setState([this, exam] { chosenExam_ = exam; }); }));
    if (teachers_)
      parts.push_back(chooser("teacher", "Select Teacher", *teachers_, &models::DoubtTeacherData::name, chosenTeacher_,
                              [this](std::string teacher) { setState([this, teacher] { chosenTeacher_ = teacher; }); }));
    ViewRef plus = GestureDetector({.key = ValueKey<std::string>("add-picture"),
                                    .onTap = [this] { _openMediaPicker().detach(); },
                                    .child = Container({.width = 30, .height = 30,
                                                        .decoration = BoxDecoration{.color = Colors::black, .shape = BoxShape::circle},
                                                        .child = Icon(Icons::add, {.size = 20, .color = Colors::white})})});
    // The field works on text_ through a pointer. text_ belongs to the state object, so the typed
    // text survives the rebuilds that setState causes.
    ViewRef field = TextField({.key = ValueKey<std::string>("doubt-text"),
                               .controller = &text_,
                               .decoration = InputDecoration{.hintText = "Type here ...",
                                                             .enabledBorder = BorderSide{.color = Color(0xFFE0E0E0), .width = 1},
                                                             .focusedBorder = BorderSide{.color = Colors::black, .width = 1},
                                                             .borderRadius = BorderRadius::circular(8)},
                               .keyboardType = TextInputType::multiline,
                               .maxLines = 10,
                               .minLines = 6});
    parts.push_back(SizedBox({.height = 16}));
    parts.push_back(Stack({.children = {field, Positioned({.right = 8, .bottom = 8, .child = plus})}}));
    if (image_) {
      // Removing the picture only empties image_; the file it points to is left alone.
      ViewRef close = GestureDetector({.key = ValueKey<std::string>("remove-picture"),
                                       .onTap = [this] { setState([this] { image_.reset(); }); },
                                       .child = Icon(Icons::close, {.size = 18, .color = Colors::black})});
      parts.push_back(SizedBox({.height = 12}));
      parts.push_back(Align({.alignment = Alignments::centerLeft,
                             .child = SizedBox({.width = 150, .height = 150,
                                                .child = Stack({.children = {Positioned::fill(Image::file(image_->string(), {.fit = BoxFit::cover})),
                                                                             Positioned({.top = 2, .right = 2, .child = close})}})})}));
    }
    ViewRef post = PrimaryButton({.onPressed = [this] { onPostDoubtButtonPressed().detach(); }, .text = "Post", .isFullWidth = true});
    // Only the parts scroll. The Post button sits outside the Expanded area and stays in view at
    // the bottom however long the form gets.
    return Column({.children = {Expanded({.child = SingleChildScrollView(Padding(
                                              {.padding = EdgeInsets::all(16),
                                               .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                .mainAxisSize = MainAxisSize::min,
                                                                .children = std::move(parts)})}))}),
                                Padding({.padding = EdgeInsets::all(16), .child = post})}});
  }

  // Waits for the sheet's result. Without a pick there is no value and the earlier picture stays.
  // mounted() is checked because the form can be gone by the time the sheet answers.
  Future<void> _openMediaPicker() {
    auto picked = co_await BottomSheetHelper().showCustomBottomSheet<std::filesystem::path>(
        context(), false, [](BuildContext&) -> ViewRef { return std::make_shared<UploadMediaPopUp>(); });
    // The lambda moves out of picked by reference, so it relies on setState running it before
    // returning.
    if (picked && mounted()) setState([this, &picked] { image_ = std::move(*picked); });
  }

  // Turns the chosen names back into ids, checks the text, uploads the picture and hands the
  // result to the bloc. The loader opens only after the blank check, so a refused text has nothing
  // to close.
  Future<void> onPostDoubtButtonPressed() {
    BuildContext& context = this->context();
    // "-1" is sent when no exam list is loaded or no name matches. With exams 3 "Algebra" and 5
    // "Physics" and "Physics" chosen, the loop ends with "5"; if two exams share a name, the first
    // one counts.
    std::string examId = "-1";
    if (exams_ && !exams_->empty())
      for (const auto& exam : *exams_)
        if (exam.examName == chosenExam_) {
          examId = exam.id;
          break;
        }
    // Without a teacher list both stay empty. With one, the chosen name is sent along with the id
    // found for it.
    std::string teacherId, teacherName;
    if (teachers_ && !teachers_->empty()) {
      teacherName = chosenTeacher_;
      for (const auto& teacher : *teachers_)
        if (teacher.name == chosenTeacher_) {
          teacherId = teacher.id;
          break;
        }
    }
    const std::string text = text_.text();
    if (isBlank(text)) {
      UIHelper::showMessage(context, "Message cannot be empty");
      co_return;
    }
    // Nothing of this state is touched after the upload: the form may have gone meanwhile.
    DoubtBloc* bloc = &context.read<DoubtBloc>();
    const std::string courseId = view().courseId;
    // The upload works on a copy, so a change to image_ in the meantime does not alter what is
    // sent.
    const std::optional<std::filesystem::path> image = image_;
    RouteRef loader = UIHelper::showLoaderDialog(context);
    // Stays empty when there is no picture, and the doubt is then sent with an empty image
    // address.
    std::string imageUrl;
    if (image) {
      try {
        imageUrl = co_await BucketFileUploadHelper::uploadFile(context, *image, Mime::image);
      } catch (...) {
        // The helper has told the student; nothing is sent and the form keeps its text and picture.
        UIHelper::closeRoute(*loader);
        co_return;
      }
    }
    // Adding the event leaves the form as it is; onState empties it when DoubtAdded comes back.
    bloc->add(AddDoubt{text, examId, courseId, teacherId, imageUrl, teacherName});
    UIHelper::closeRoute(*loader);
  }

  bool started_ = false;
  TextEditingController text_;
  std::optional<std::filesystem::path> image_;
  // No value means that no list has arrived, which is different from a chooser with nothing
  // selected: the chooser is not drawn at all.
  std::optional<std::vector<models::DoubtExamData>> exams_;
  std::optional<std::vector<models::DoubtTeacherData>> teachers_;
  // These hold names, matching the values of the dropdown items, and are meaningful only while the
  // matching list is set.
  std::string chosenExam_, chosenTeacher_;
};

}  // namespace

std::unique_ptr<StateBase> AddDiscusstion::createState() const { return std::make_unique<AddDiscusstionState>(); }

}  // namespace app
