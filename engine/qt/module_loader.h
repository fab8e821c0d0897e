#pragma once

namespace engine {

// The entry point `symbol`, from the process when the module's code is linked in, else from
// `module` beside the program (or in the build's folder, for programs run from elsewhere). The
// module stays loaded: what it makes may outlive any one screen. Throws when neither has it.
void* moduleEntryPoint(const char* module, const char* symbol);

}  // namespace engine
