#include "app/blocs/ask_doubt/ask_doubt_bloc.h"
#include "app/blocs/counselling/counselling_bloc.h"
#include "app/blocs/doubt/doubt_bloc.h"
#include "app/blocs/help/help_bloc.h"
#include "app/blocs/testimonial/testimonial_bloc.h"
#include "app/blocs/view_answers/view_answer_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The community's app-wide blocs: doubts, instant doubts and their video answers, testimonials,
// counselling and help.
template engine::ViewRef appWide<DoubtBloc>(NetworkHelper);
template engine::ViewRef appWide<AskDoubtBloc>(NetworkHelper);
template engine::ViewRef appWide<ViewAnswerBloc>(NetworkHelper);
template engine::ViewRef appWide<TestimonialBloc>(NetworkHelper);
template engine::ViewRef appWide<CounsellingBloc>(NetworkHelper);
template engine::ViewRef appWide<HelpBloc>(NetworkHelper);

}  // namespace app
