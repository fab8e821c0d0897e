/*
 * Turns a type lookup into a raw pointer by way of findInherited; the two helpers differ in
 * whether a miss comes back as null or as ProviderNotFound.
 */
#include "engine/views/build_context.h"

#include "engine/views/inherited_view.h"

namespace engine {

ProviderNotFound::ProviderNotFound(const std::string& typeName, const std::string& viewName)
    : std::logic_error("No provider of " + typeName + " found above " + viewName +
                       ": provide it (BlocProvider<" + typeName + ">, RepositoryProvider<" + typeName +
                       ">) above the view that looks it up") {}

void* BuildContext::providedOrNull(std::type_index type, bool depend) {
  InheritedElement* found = findInherited(type, depend);
  return found ? found->provided() : nullptr;
}

void* BuildContext::provided(std::type_index type, bool depend, const std::type_info& forMessage) {
  // An ancestor that is found but whose provided() is null ends in the same exception as no
  // ancestor.
  if (void* value = providedOrNull(type, depend)) return value;
  throw ProviderNotFound(demangledName(forMessage), view().typeName());
}

}  // namespace engine
