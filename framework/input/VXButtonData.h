#pragma once
// Per-button data that a copy made by a drag takes over from the button it copies. The base holds
// nothing; derived data components copy what they carry.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// Main thread only.
class VXButtonData : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<VXButtonData>& t);

    /// Takes over the data of `model` (the same component of the button being copied). Does
    /// nothing in the base. May read `model` and change this component only.
    virtual void CopyFrom(VXButtonData* model);

    bool wantsFrameHooks() const override { return false; }
};

}  // namespace VX
