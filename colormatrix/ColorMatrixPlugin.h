#pragma once
// The base of the components that change what a ColorMatrix on the same scene object computes.
// The component calls the hooks during each recomputation, in this order: BeforeUpdate(), then per
// element BeforeUpdate(element, i) and AfterLocalUpdate(element, i, merged), then
// AfterLocalUpdate(), then per parent matrix AfterUpdate(merged, fromParent), then AfterUpdate().

#include <string>

#include "colormatrix/Mat4x4.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class MaterialPropertyBlock;
class Renderer;
}  // namespace engine

namespace CM {

class ColorMatrix;
class ColorMatrixElement;

/// Plugins are ordered by Index; the component assigns ColorMatrix and ParentColorMatrix.
class ColorMatrixPlugin : public engine::Component {
  public:
    /// The owning component (set by it when it initialises).
    engine::Ref<CM::ColorMatrix> ColorMatrix;
    /// The owner's parent component, or none.
    engine::Ref<CM::ColorMatrix> ParentColorMatrix;

    /// Orders the plugins of one scene object.
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

    /// Descriptive texts for an editor.
    virtual std::string EditorTitle() const { return "ColorMatrix plugin"; }
    virtual std::string EditorDescription() const { return "This plugin adds features to ColorMatrix"; }
    virtual std::string EditorIcon() const { return IconPath(); }
    virtual std::string IconPath() const { return "ColorMatrix_plugin"; }

    /// After the element's matrix was generated, before it is merged.
    virtual void BeforeUpdate(ColorMatrixElement* element, int index) { (void)element, (void)index; }
    /// After the element's matrix was merged into `merged` (none: it got an entry of its own).
    virtual void AfterLocalUpdate(ColorMatrixElement* element, int index, Mat4x4* merged) {
        (void)element, (void)index, (void)merged;
    }
    /// After a parent matrix was merged into `merged` (fromParent false) or appended as `merged`.
    virtual void AfterUpdate(Mat4x4* merged, bool fromParent) { (void)merged, (void)fromParent; }
    /// Before anything is computed.
    virtual void BeforeUpdate() {}
    /// After every element was merged.
    virtual void AfterLocalUpdate() {}
    /// After the parent's matrices were merged, before the result is announced and sent.
    virtual void AfterUpdate() {}
    /// A parent chosen by the plugin, or none (the hierarchy decides).
    virtual CM::ColorMatrix* FindInheritColorMatrix() { return nullptr; }
    /// When the component initialises; a plugin may change the number of matrices sent.
    virtual void OnAwake(int& maxMatrices) { (void)maxMatrices; }
    /// When the parent component is destroyed.
    virtual void OnDestroyParentColorMatrix() {}
    /// After the values were set on the property block; a plugin may replace the renderer or block.
    virtual void OnRender(engine::Ref<engine::Renderer>& renderer,
                          std::shared_ptr<engine::MaterialPropertyBlock>& props) {
        (void)renderer, (void)props;
    }
    /// True: the component leaves drawing to the plugins' OnRender.
    virtual bool RemoveDefaultRendering() { return false; }
    /// For an editor.
    virtual void OnEditorEnable() {}
    virtual void OnEditorUpdate() {}
    virtual bool ActiveCustomEditor() { return false; }
    virtual bool Multiple() { return false; }

    /// Calls AfterLocalUpdate() (the component does not use it).
    void BeforeInherit() { AfterLocalUpdate(); }

    /// The element of this scene object whose Index is `index` (searched in Index order), or none.
    ColorMatrixElement* FindColorMatrix(int index) const;
    /// The first element, in component order, named `name`, or none.
    ColorMatrixElement* FindColorMatrix(const std::string& name) const;
    /// That element's Index, or −1.
    int FindColorMatrixIndex(const std::string& name) const;

    /// Stored field: _index.
    static void Reflect(engine::TypeBuilder<ColorMatrixPlugin>& t);

  protected:
    int _index = 0;
};

}  // namespace CM
