#pragma once
// A managed object that is a user-interface element: its colour is the colour of its drawable (an
// image or a text label), and it lives on the UI time space with automatic projection.
//
// Hooks: the creation step (Awake) selects the UI time space and automatic projection, then runs
// the managed object's creation step. Derived classes that replace it decide whether to call it.

#include "engine/core/Object.h"
#include "framework/objects/VXObject.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VX {

/// Main thread only.
class VXUIObject : public VXObject {
  public:
    static void Reflect(engine::TypeBuilder<VXUIObject>& t);

    /// The element's drawable whose colour the object controls.
    engine::Ref<engine::Graphic> graphic;

    /// `graphic`; when absent, first looked up among the scene object's own components.
    engine::Graphic* Graphic();

    /// Time space UI, automatic projection on, then the managed object's creation step.
    void Awake() override;

  protected:
    /// Writes the object's colour into Graphic's colour.
    void SetColor() override;
    /// Reads Graphic's colour into the object's colour (kept when there is no drawable).
    void SetLocalColor() override;
};

}  // namespace VX
