/*
 * Loads the stored cart and removes items from it, giving the sums anew with each CartLoaded. The
 * bloc holds no cart itself: the shared cart travels in the state, comes back in the
 * RemoveFromCart event, and goes through the helper into the next state. Failures end as error
 * states without the exception's text.
 */
#include "app/blocs/cart/cart_bloc.h"

#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

namespace {

// Needs a cart that is not null. The sums are taken first, because the pointer is moved into the
// state afterwards.
CartLoaded loaded(std::shared_ptr<models::CartData> cart) {
  const auto sums = models::calculateNetTotal(*cart);
  return CartLoaded{std::move(cart), sums.total, sums.subtotal, sums.fee};
}

}  // namespace

Future<std::optional<models::CartData>> CartHelper::loadCart() { return storage::LocalRepo::getCartData(); }

Future<std::shared_ptr<models::CartData>> CartHelper::removeFromCart(models::CartItem item, std::shared_ptr<models::CartData> cart) {
  cart->removeItem(item);
  co_await storage::LocalRepo::updateCart(*cart);
  co_return cart;
}

CartBloc::CartBloc() : Bloc(CartInitial{}) {
  on<LoadCart>([this](LoadCart event, Emitter<CartState>& emit) { return _loadCart(event, emit); });
  on<RemoveFromCart>([this](RemoveFromCart event, Emitter<CartState>& emit) { return _removeFromCart(std::move(event), emit); });
  // Has nothing to wait for; the co_return makes it a coroutine, so it returns a Future as the
  // other handlers do.
  on<AddToCart>([](AddToCart, Emitter<CartState>& emit) -> Future<void> {
    emit(CartOperationError{"Error while adding item to cart"});
    co_return;
  });
}

Future<void> CartBloc::_loadCart(LoadCart, Emitter<CartState>& emit) {
  emit(CartLoading{});
  try {
    auto cart = co_await helper_.loadCart();
    // No stored cart and a stored cart without items are both reported as empty.
    if (!cart || cart->items.empty()) {
      emit(EmptyCart{});
      co_return;
    }
    emit(loaded(std::make_shared<models::CartData>(std::move(*cart))));
  } catch (...) {
    emit(CartLoadingError{});
  }
}

Future<void> CartBloc::_removeFromCart(RemoveFromCart event, Emitter<CartState>& emit) {
  emit(UpdatingCart{});
  try {
    // Thrown inside the try so that a missing cart becomes CartOperationError; the helper
    // dereferences the pointer without a check.
    if (!event.cart) throw std::invalid_argument("no cart");
    auto cart = co_await helper_.removeFromCart(std::move(event.item), std::move(event.cart));
    emit(loaded(std::move(cart)));
  } catch (...) {
    emit(CartOperationError{"Error while removing item from cart"});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::CartEvent, app::CartState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CartBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CartBloc);
