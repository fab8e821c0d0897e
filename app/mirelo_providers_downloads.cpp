/*
 * Instantiates the argument-free provider template for five download cubits, which are therefore
 * default-constructed at their first lookup, without the root NetworkHelper.
 */
#include "app/blocs/downloads/download_cubits.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The downloads' app-wide cubits.
template engine::ViewRef appWide<DownloadedPdfsCubit>();
template engine::ViewRef appWide<DownloadedVideosCubit>();
template engine::ViewRef appWide<DownloadProgressCubit>();
template engine::ViewRef appWide<DownloadTestCubit>();
template engine::ViewRef appWide<CourseWiseDownloadCubit>();

}  // namespace app
