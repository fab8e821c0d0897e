/*
 * Shows the form for writing a testimonial and sends it to the testimonial bloc. Taps and drags on
 * the stars go through one function that sets the rating, while the text lives in a controller.
 * Posting checks the text and adds an event; the outcome comes back as a bloc state, which either
 * shows a message or resets the form.
 */
#include "app/screens/testimonials/write_testimonial.h"

#include <algorithm>
#include <cmath>

#include "app/blocs/testimonial/testimonial_bloc.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kAmber = 0xFFFFC107;
constexpr Color kFieldGrey = 0xFFEEEEEE;

class WriteTestimonialState final : public State<WriteTestimonial> {
 public:
  ViewRef build(BuildContext&) override {
    ViewRef field = TextField({.key = ValueKey<std::string>("testimonial-text"),
                               .controller = &review_,
                               .decoration = InputDecoration{.hintText = "Write your review", .filled = true, .fillColor = kFieldGrey},
                               .keyboardType = TextInputType::multiline,
                               .maxLines = 5});
    ViewRef post = PrimaryButton({.onPressed = [this] { _submitReview(); }, .text = "Post", .isFullWidth = true});
    ViewRef form = SingleChildScrollView(Padding({.padding = EdgeInsets::all(16),
                                                  .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                   .mainAxisSize = MainAxisSize::min,
                                                                   .children = {Center(stars()), SizedBox({.height = 30}), field,
                                                                                SizedBox({.height = 30}), post}})}));
    // The listener wraps the form only to react to states; the form itself is redrawn through
    // setState, not by the bloc.
    return CustomScaffold(
        {.body = BlocListener<TestimonialBloc>([this](BuildContext& context, const TestimonialState& state) { onState(context, state); },
                                               form),
         .backgroundColor = Color(0xFFF5F5F5),
         .title = "Testimonials"});
  }

 private:
  // Whole stars: a tap on one, or the star a drag ends over, sets the rating (1 to 5).
  ViewRef stars() {
    Views row;
    for (int position = 1; position <= 5; ++position) {
      // The outlined star is always the bottom layer and the filled one is laid over it, so the
      // size is the same whether the star is set or not.
      Views layers{Icon(IconData{0, "MaterialIcons", "star_border"}, {.size = WriteTestimonial::starSize, .color = kAmber})};
      if (rating_ >= position) layers.push_back(Icon(IconData{0, "MaterialIcons", "star"}, {.size = WriteTestimonial::starSize, .color = kAmber}));
      ViewRef star = Stack({.children = std::move(layers)});
      if (position > 1) row.push_back(SizedBox({.width = WriteTestimonial::starGap}));
      row.push_back(GestureDetector({.key = ValueKey<std::string>("star-" + std::to_string(position)),
                                     .onTap = [this, position] { rate(position); },
                                     .onPanStart = [](const DragDetails&) {},
                                     .onPanEnd = [this, position](const DragDetails& end) {
                                       const double pitch = WriteTestimonial::starSize + WriteTestimonial::starGap;
                                       // The horizontal travel is turned into a number of stars,
                                       // rounded to the nearest. One star and its gap take 44, so
                                       // a drag from star 2 by 95 gives 95 / 44 = 2.16, rounded to
                                       // 2, and sets 4. A drag from star 2 by -100 gives 0, which
                                       // rate() raises to 1.
                                       rate(position + static_cast<int>(std::lround(end.totalDelta.dx / pitch)));
                                     },
                                     .child = star}));
    }
    return Row({.mainAxisSize = MainAxisSize::min, .children = std::move(row)});
  }

  // Clamping here lets drags run past either end of the row, and means that a touch cannot bring
  // the rating back to 0.
  void rate(int stars) {
    setState([this, stars] { rating_ = std::clamp(stars, 1, 5); });
  }

  void _submitReview() {
    // Returns before the keyboard is hidden, so the student can go on typing at once.
    if (isBlank(review_.text())) {
      UIHelper::showMessage(context(), "Review cannot be empty");
      return;
    }
    UIHelper::hideKeyboard(context());
    // The text is sent as typed, without trimming. The form is not cleared here, because only the
    // bloc's answer tells whether the post succeeded.
    context().read<TestimonialBloc>().add(AddTestimonialEvent{review_.text(), static_cast<double>(rating_)});
  }

  void onState(BuildContext& context, const TestimonialState& state) {
    if (const auto* failed = std::get_if<TestimonialFailedState>(&state)) {
      UIHelper::showMessage(context, failed->message);
    } else if (std::holds_alternative<TestimonialSubmittedState>(state)) {
      setState([this] {
        rating_ = 0;
        review_.clear();
      });
      UIHelper::showSuccessDialog(context, "Successfully submitted!").ignore();
    }
  }

  // 0 until a star is touched and again after a successful post; otherwise 1 to 5.
  int rating_ = 0;
  TextEditingController review_;
};

}  // namespace

std::unique_ptr<StateBase> WriteTestimonial::createState() const { return std::make_unique<WriteTestimonialState>(); }

}  // namespace app
