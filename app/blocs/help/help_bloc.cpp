/*
 * Invokes the engine's instantiation macros for HelpState and HelpBloc.
 */
#include "app/blocs/help/help_bloc.h"

ENGINE_CUBIT_INSTANTIATE(app::HelpState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::HelpBloc);
