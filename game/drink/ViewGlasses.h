#pragma once
// The drink view's big glasses, one shown at a time: each child of this object is one glass, shown
// and hidden through its animators' "Show" and "Hide" states. The built-in carousel entries play
// those states themselves; a saved drink asks for its glass by name when it is tapped, or it would be
// poured into whichever glass the last drink left showing.

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ViewGlasses : public engine::Component {
  public:
    /// Shows the child named `glassName` (every animator in it plays "Show") and hides the others.
    /// An empty name changes nothing; a name that is none of the children logs one line and changes
    /// nothing, so the drink is still poured, into the glass already shown.
    void Show(const std::string& glassName);

    /// Show on the drink view's glasses of the loaded scenes, shown or not; nothing when there are none
    /// (the creator shows the same glasses without a drink view).
    static void ShowInScene(const std::string& glassName);

    bool wantsFrameHooks() const override { return false; }

    /// Operations for bindings by name.
    static void Reflect(engine::TypeBuilder<ViewGlasses>& t);
};

}  // namespace game
