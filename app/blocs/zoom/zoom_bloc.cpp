/*
 * Instantiates the cubit and provider templates for ZoomBloc and its state.
 */
#include "app/blocs/zoom/zoom_bloc.h"

ENGINE_CUBIT_INSTANTIATE(app::ZoomState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::ZoomBloc);
