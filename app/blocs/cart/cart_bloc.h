#pragma once

#include <memory>
#include <optional>

#include "app/blocs/cart/cart_event.h"
#include "app/blocs/cart/cart_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The stored cart's reads and writes.
class CartHelper {
 public:
  engine::Future<std::optional<models::CartData>> loadCart();
  // Removes the item from `cart` in place and stores the whole cart; gives the same cart.
  engine::Future<std::shared_ptr<models::CartData>> removeFromCart(models::CartItem item, std::shared_ptr<models::CartData> cart);
};

// The app-wide cart with its sums. This edition keeps the cart switched off: no screen sends its
// events, so it stays in CartInitial.
class CartBloc : public engine::Bloc<CartEvent, CartState> {
 public:
  CartBloc();

 private:
  engine::Future<void> _loadCart(LoadCart event, engine::Emitter<CartState>& emit);
  engine::Future<void> _removeFromCart(RemoveFromCart event, engine::Emitter<CartState>& emit);

  CartHelper helper_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::CartEvent, app::CartState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CartBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CartBloc);
