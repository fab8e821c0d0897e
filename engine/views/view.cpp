/*
 * Turns C++ types into readable names, formats key values for display and supplies the
 * identity-based key behind UniqueKey.
 */
#include "engine/views/view.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {

std::string demangledName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the mangled name when demangling fails. The text is copied into name, so raw can
  // be freed straight after.
  std::string name = status == 0 && raw ? raw : type.name();
  std::free(raw);
  // The engine's own namespace only adds noise to dumps and messages.
  for (const std::string prefix : {"(anonymous namespace)::", "engine::detail::", "engine::"}) {
    // Erases every occurrence, those inside template arguments included. The longer
    // engine::detail:: has to go before engine::, or a stray detail:: would be left behind.
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) name.erase(at, prefix.size());
  }
  return name;
}

namespace detail {

std::string describeKeyValue(const std::string& value) { return "[<'" + value + "'>]"; }
std::string describeKeyValue(long long value) { return "[<" + std::to_string(value) + ">]"; }

}  // namespace detail

namespace {

class UniqueKeyImpl final : public KeyImpl {
 public:
  UniqueKeyImpl() {
    static std::atomic<unsigned> next{1};
    id_ = next++;
  }
  // Identity decides equality; id_ only tells keys apart in text.
  bool equals(const KeyImpl& other) const override { return this == &other; }
  std::string describe() const override { return "[#" + std::to_string(id_) + "]"; }

 private:
  unsigned id_;
};

}  // namespace

UniqueKey::UniqueKey() : Key(std::make_shared<UniqueKeyImpl>()) {}

}  // namespace engine
