/*
 * Compiles the lazy providers of nine reading and social blocs, so that mirelo.cpp can list them
 * with forward declarations alone and the linker joins its calls to the instantiations here.
 */
#include "app/blocs/blogs/blogs_bloc.h"
#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/dynamic_notes/dynamic_notes_bloc.h"
#include "app/blocs/feed/feed_bloc.h"
#include "app/blocs/job_alerts/job_alerts_bloc.h"
#include "app/blocs/notes2/notes2_bloc.h"
#include "app/blocs/notes2_pdfs/notes2_pdfs_bloc.h"
#include "app/blocs/study_materials/study_materials_bloc.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The app-wide blocs of the reading matter outside the courses and the institute's social pages.
template engine::ViewRef appWide<JobAlertsBloc>(NetworkHelper);
// The order of these lines has no effect; the nesting of the providers follows the list in
// appWideProviders.
template engine::ViewRef appWide<StudyMaterialsBloc>(NetworkHelper);
template engine::ViewRef appWide<DynamicNotesBloc>(NetworkHelper);
template engine::ViewRef appWide<Notes2Bloc>(NetworkHelper);
// The parameter list must match the call in appWideProviders, otherwise that call finds no
// definition at link time.
template engine::ViewRef appWide<Notes2PdfsBloc>(NetworkHelper);
template engine::ViewRef appWide<CurrentAffairsBloc>(NetworkHelper);
template engine::ViewRef appWide<BlogsBloc>(NetworkHelper);
template engine::ViewRef appWide<FeedBloc>(NetworkHelper);
template engine::ViewRef appWide<TelegramBloc>(NetworkHelper);

}  // namespace app
