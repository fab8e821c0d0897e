#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Element;

// What a key compares. Keys of different kinds never match.
class KeyImpl {
 public:
  virtual ~KeyImpl() = default;
  virtual bool equals(const KeyImpl& other) const = 0;
  virtual std::string describe() const = 0;
};

// Identifies a view among its siblings so that its element (and state) follows it when the
// list reorders. An empty key matches only another empty key.
class Key {
 public:
  Key() = default;
  explicit Key(std::shared_ptr<const KeyImpl> impl) : impl_(std::move(impl)) {}

  bool isSet() const { return impl_ != nullptr; }
  explicit operator bool() const { return isSet(); }
  bool operator==(const Key& other) const {
    if (!impl_ || !other.impl_) return !impl_ && !other.impl_;
    return impl_ == other.impl_ || impl_->equals(*other.impl_);
  }
  std::string describe() const { return impl_ ? impl_->describe() : std::string(); }
  const KeyImpl* impl() const { return impl_.get(); }

 protected:
  std::shared_ptr<const KeyImpl> impl_;
};

namespace detail {

std::string describeKeyValue(const std::string& value);
std::string describeKeyValue(long long value);

template <class T>
class ValueKeyImpl final : public KeyImpl {
 public:
  explicit ValueKeyImpl(T value) : value_(std::move(value)) {}
  bool equals(const KeyImpl& other) const override {
    auto* same = dynamic_cast<const ValueKeyImpl*>(&other);
    return same && same->value_ == value_;
  }
  std::string describe() const override {
    if constexpr (std::is_convertible_v<const T&, std::string>)
      return describeKeyValue(std::string(value_));
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
      return describeKeyValue(static_cast<long long>(value_));
    else
      return "[value]";
  }

 private:
  T value_;
};

}  // namespace detail

// A key that matches another ValueKey of the same type and value ("content-" + id).
template <class T>
class ValueKey : public Key {
 public:
  explicit ValueKey(T value) : Key(std::make_shared<detail::ValueKeyImpl<T>>(std::move(value))) {}
};
ValueKey(const char*) -> ValueKey<std::string>;

// A key that equals only itself: forces a fresh element.
class UniqueKey : public Key {
 public:
  UniqueKey();
};

}  // namespace engine
