#pragma once

#include <utility>

#include "engine/views/primitive.h"

namespace engine {

// A primitive whose properties are its options struct: `Padding({.padding = ..., .child = ...})`
// keeps `padding` and `child` as public fields. Options put `key` first and children last.
template <class Options>
class PrimitiveOf : public Primitive, public Options {
 public:
  explicit PrimitiveOf(Options options = {}) : Options(std::move(options)) { View::key = Options::key; }
};

// One child slot, from the options' `child`.
template <class Options>
class SingleChildOf : public PrimitiveOf<Options> {
 public:
  using PrimitiveOf<Options>::PrimitiveOf;
  Views childSlots() const override { return {this->child}; }
};

// A child list, from the options' `children`.
template <class Options>
class MultiChildOf : public PrimitiveOf<Options> {
 public:
  using PrimitiveOf<Options>::PrimitiveOf;
  Views childSlots() const override { return this->children; }
};

}  // namespace engine
