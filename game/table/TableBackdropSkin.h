#pragma once
// The table view's backdrop wears the drink view's skin. The drink scene's controller copies the
// backdrop's picture into the table view when it opens; this plugin of the table backdrop's colour
// matrix brings the colours along: it merges in the matrices of the drink view's backdrop as if that
// were its parent (it cannot be one: a world sprite and a UI image live in different trees) and
// recomputes with it while the table view is shown, so the hue slider turns both alike.

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixPlugin.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TableBackdropSkin : public CM::ColorMatrixPlugin {
  public:
    /// The drink view's backdrop (the colour matrix with the element "Skin"); none leaves the
    /// table's backdrop in its own colours.
    engine::Ref<CM::ColorMatrix> drinkBackdrop;

    /// Merges the drink view's backdrop matrices into the table backdrop's.
    void AfterUpdate() override;
    /// Follows the drink view's backdrop, and takes its colours at once: the frame the table opens
    /// already shows them.
    void OnEnable() override;
    /// Stops following.
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    std::string EditorTitle() const override { return "Table backdrop skin"; }
    std::string EditorDescription() const override {
        return "Gives the table view's backdrop the colours of the drink view's backdrop";
    }

    static void Reflect(engine::TypeBuilder<TableBackdropSkin>& t);

  private:
    void Recompute();
    VX::VoidDelegate Handler();

    engine::Ref<CM::ColorMatrix> _following;
};

}  // namespace game
