/*
 * Compiles the shared content-list base for the first level of a course and adds no behaviour of
 * its own.
 */
#include "app/blocs/folder_content/folder_initial_content_bloc.h"

#include "app/blocs/folder_content/folder_content_bloc_base_impl.h"

namespace app {

// Needs the bodies from the impl header above. Sources that include only the bloc's header see
// declarations and rely on this instantiation when linking.
template class FolderContentBlocBase<FolderInitialContentNames>;

FolderInitialContentBloc::FolderInitialContentBloc(NetworkHelper network) : FolderContentBlocBase(std::move(network)) {}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FolderInitialContentEvent, app::FolderInitialContentState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FolderInitialContentBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FolderInitialContentBloc);
