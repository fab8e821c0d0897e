#pragma once

namespace host {

// The native player view's type, as the app asks for it.
inline constexpr const char* kKSPLayerViewType = "KSPLayerView";

}  // namespace host
