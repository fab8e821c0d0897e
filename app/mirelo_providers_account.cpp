#include "app/blocs/app_category/app_category_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The account's app-wide blocs: sign-in by code, the profile, the app category.
template engine::ViewRef appWide<OtpAuthenticationBloc>(NetworkHelper);
template engine::ViewRef appWide<UpdateProfileBloc>(NetworkHelper);
template engine::ViewRef appWide<AppCategoryBloc>();

}  // namespace app
