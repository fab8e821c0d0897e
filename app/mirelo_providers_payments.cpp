#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"
#include "app/blocs/test_pass_purchase/test_pass_purchase_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The payments' app-wide blocs.
template engine::ViewRef appWide<TestPassPurchaseBloc>();
template engine::ViewRef appWide<QRCodePaymentBloc>(NetworkHelper);

}  // namespace app
