#pragma once

#include <variant>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc_base.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct HelpInitial {
  bool operator==(const HelpInitial&) const = default;
};
using HelpState = std::variant<HelpInitial>;

// Kept in the root view's bloc order for the help pages to come; no view reads it yet and it
// takes no event, so it stays in HelpInitial.
class HelpBloc : public engine::Cubit<HelpState> {
 public:
  explicit HelpBloc(NetworkHelper network) : Cubit(HelpInitial{}), network_(std::move(network)) {}

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_CUBIT_EXTERN(app::HelpState);
ENGINE_BLOC_PROVIDER_EXTERN(app::HelpBloc);
