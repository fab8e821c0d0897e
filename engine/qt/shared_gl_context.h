#pragma once

namespace engine {

// The GL context that the web engine's contexts and every window's share, made when the first web
// view needs it rather than with the application: making it loads the GL driver stack, which the
// screens before then never use. Must come before the web engine's library loads, which looks for
// it then; does nothing where the process has one already (the attribute set before the
// application, as programs that link the web view in do).
void ensureSharedGlContext();

}  // namespace engine
