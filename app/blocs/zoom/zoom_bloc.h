#pragma once

#include <string>
#include <variant>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc_base.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct ZoomInitial {
  bool operator==(const ZoomInitial&) const = default;
};
struct ZoomLoading {
  bool operator==(const ZoomLoading&) const = default;
};
struct ZoomError {
  std::string message;
  bool operator==(const ZoomError&) const = default;
};
using ZoomState = std::variant<ZoomInitial, ZoomLoading, ZoomError>;

// Kept in the root view's bloc order; meetings open through ZoomHelper without it, so nothing
// sends it an event and it stays in ZoomInitial.
class ZoomBloc : public engine::Cubit<ZoomState> {
 public:
  explicit ZoomBloc(NetworkHelper network) : Cubit(ZoomInitial{}), network_(std::move(network)) {}

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_CUBIT_EXTERN(app::ZoomState);
ENGINE_BLOC_PROVIDER_EXTERN(app::ZoomBloc);
