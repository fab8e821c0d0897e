#include "app/blocs/ask_doubt/ask_doubt_bloc.h"
#include "app/blocs/doubt/doubt_bloc.h"
#include "app/blocs/view_answers/view_answer_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The community's app-wide blocs: doubts, instant doubts and their video answers.
template engine::ViewRef appWide<DoubtBloc>(NetworkHelper);
template engine::ViewRef appWide<AskDoubtBloc>(NetworkHelper);
template engine::ViewRef appWide<ViewAnswerBloc>(NetworkHelper);

}  // namespace app
