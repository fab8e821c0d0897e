/*
 * Compiles the payment blocs' providers, pairing each bloc with the overload that its entry in
 * appWideProviders calls.
 */
#include "app/blocs/cart/cart_bloc.h"
#include "app/blocs/featured_discount_coupons/featured_discount_coupons_bloc.h"
#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"
#include "app/blocs/purchases/purchases_bloc.h"
#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"
#include "app/blocs/test_pass_purchase/test_pass_purchase_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The payments' app-wide blocs.
template engine::ViewRef appWide<TestPassPurchaseBloc>();
template engine::ViewRef appWide<QRCodePaymentBloc>(NetworkHelper);
template engine::ViewRef appWide<PurchasesBloc>(NetworkHelper);
template engine::ViewRef appWide<PinCodeValidationBloc>(NetworkHelper);
template engine::ViewRef appWide<FeaturedDiscountCouponsBloc>(NetworkHelper);
// The cart is made at its first lookup through makeAppWide with an empty argument pack, which
// still announces the type to the test hook before constructing it.
template engine::ViewRef appWide<CartBloc>();

}  // namespace app
