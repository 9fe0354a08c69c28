#pragma once
// Recolours what its scene object draws. Collects the matrix elements of the object, generates and
// merges their matrices (every range-less matrix folds into one entry, each distinct range gets its
// own), merges in the matrices of the colour-matrix component of an ancestor, lets the plugins of the
// object hook every step, and hands the result to the "ColorMatrix" shader as a fixed-size array of
// 4×4 matrices with a count. A parent's recomputation recomputes its children at once.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/Mat4x4.h"
#include "colormatrix/MatrixEvent.h"
#include "common/TypeRef.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace CM {

class ColorMatrixPlugin;
class ShaderReplaceList;

/// The component; its recomputation runs at start, on request (next frame) and with its parent's.
class ColorMatrix : public engine::Component {
  public:
    /// How the parent component is found.
    enum class EInherit : int {
        Parents = 0,  ///< the nearest ancestor that has a colour-matrix component
        Parent = 1,   ///< only the direct parent scene object
        Never = 2,    ///< no inheritance
    };
    /// Debug display switch sent to the shader.
    enum class EDebug : int { No = 0, Ranges = 1 };

    /// Access to one element's values at run time: each setter writes through the element's guard
    /// (shared sets only when the access was asked for with global true) and asks the component to
    /// recompute on the next frame.
    class API {
      public:
        /// Access to `target` of `cm`; `globalcm` lets the writes reach a shared set.
        API(ColorMatrix* cm, ColorMatrixElement* target, bool globalcm);

        /// The element (none once it is destroyed).
        ColorMatrixElement* Target() const { return _target.get(); }

        /// The element's values (see ColorMatrixElement); a gone element reads a new record's.
        float Ratio() const;
        /// Each setter writes through the element's guard, then asks for a recomputation.
        void SetRatio(float v);
        /// Hue rotation in degrees.
        float HueRotation() const;
        void SetHueRotation(float v);
        /// Saturation factor.
        float Saturation() const;
        void SetSaturation(float v);
        /// Offset on red, green and blue.
        float Lightness() const;
        void SetLightness(float v);
        /// Full inversion.
        bool Inversion() const;
        void SetInversion(bool v);
        /// Weight of the channel swap.
        float SwapRatio() const;
        void SetSwapRatio(float v);
        /// The channel map itself, or none without an element with values.
        std::vector<int32_t>* Swap() const;
        void SetSwap(std::vector<int32_t> v);
        /// Range colour; alpha reads the packed range parameters.
        engine::Color RangeColor() const;
        void SetRangeColor(engine::Color v);
        /// The two range parameters.
        engine::Vector2 RangeRatio() const;
        void SetRangeRatio(engine::Vector2 v);
        /// The extra matrices themselves, or none without an element with values.
        std::vector<SubMatrix>* CustomMatrices() const;
        void SetCustomMatrices(std::vector<SubMatrix> v);

      private:
        // Raises the element's permission for one write, then asks for a recomputation.
        template <class F>
        void Write(F&& write);

        engine::Ref<ColorMatrix> _cm;
        engine::Ref<ColorMatrixElement> _target;
        bool _globalcm = false;
    };

    /// Authoring-time refresh switch (the game never sets it).
    static bool InEditorRefreshGlobalCM;
    /// Shader substitution of the authoring-time set-up; nothing at run time assigns it.
    static std::shared_ptr<CM::ShaderReplaceList> ShaderReplaceList;

    /// Debug display switch.
    EDebug Debug = EDebug::No;
    /// A component type to draw through instead of a renderer (a UI graphic with a material).
    common::TypeRef OverrideRenderer;
    /// How the parent component is found.
    EInherit Inherit = EInherit::Parents;
    /// Strength of the inherited matrices.
    float InheritRatio = 1;
    /// Raised after each recomputation, before rendering (children recompute here).
    MatrixEvent OnUpdateMatrix;
    /// Raised when the component is destroyed.
    MatrixEvent OnDestroyMatrix;

    /// The merged matrices, in the order sent to the shader.
    std::vector<Mat4x4>& Matrices() { return _matrices; }
    const std::vector<Mat4x4>& Matrices() const { return _matrices; }
    void SetMatrices(std::vector<Mat4x4> matrices) { _matrices = std::move(matrices); }
    /// Number of matrices the shader receives (5 unless a plugin changed it).
    int MaxMatricesNumber() const { return _maxMatrices; }
    /// The component inherited from, or none.
    ColorMatrix* Parent() const { return _parent.get(); }
    /// The plugins of this scene object, by Index (as of the last initialisation).
    const std::vector<engine::Ref<ColorMatrixPlugin>>& Plugins() const { return _plugins; }
    /// The material given to the override graphic, or none.
    const std::shared_ptr<engine::Material>& OverrideMaterial() const { return _ovMaterial; }
    /// The material the override graphic receives a clone of.
    const std::shared_ptr<engine::Material>& OverrideMaterialDefault() const { return _ovMaterialDefault; }
    void SetOverrideMaterialDefault(std::shared_ptr<engine::Material> m) {
        _ovMaterialDefault = std::move(m);
    }
    /// The renderer drawn through, or none.
    engine::Renderer* DrawingRenderer() const { return _renderer.get(); }

    /// Asks for a recomputation on the next frame.
    void UpdateMatrix() { _updateRequired = true; }
    /// Whether a recomputation is due on the next frame.
    bool UpdateRequired() const { return _updateRequired; }
    /// Recomputes, raises OnUpdateMatrix and renders.
    void UpdateMatrixImmediately();
    /// Sends the current matrices to the shader.
    void RenderColorMatrix();
    /// Exactly MaxMatricesNumber() matrices: the merged ones, then identities with [3,3] = 0.
    /// Entry [row, column] is element [row][column] (so `_ColorMatrices[k][row][column]` in GLSL).
    std::vector<engine::Matrix4x4> GenerateMatrixArray() const;

    /// The parent component: the first plugin that names one, else the hierarchy by Inherit.
    ColorMatrix* FindInheritColorMatrix() const;
    /// Walks up from `tr` by `inheritance`: Parent takes the direct parent's component (even none),
    /// Parents the nearest ancestor's, Never none.
    static ColorMatrix* FindInheritColorMatrix(const engine::SceneObject* tr, EInherit inheritance);
    /// Whether the range data (column 3) of both is exactly equal.
    static bool Mergable(const Mat4x4& mata, const Mat4x4& matb);
    /// Merges `x` into `into`: x acts on a colour first, offsets are summed, the shared range is kept.
    static void Merge(Mat4x4& into, const Mat4x4& x) { into.MultWithRanges(x); }
    /// The first merged matrix that `m` can merge into, or none.
    Mat4x4* FindMergable(const Mat4x4& m);
    /// The identity with [3,3] = 0.
    static Mat4x4 CreateIdentityMatrix() { return Mat4x4(); }
    /// (true, "The component is ready (with N matrices)") or
    /// (false, "Too much Matrices ranges (N > max)").
    std::pair<bool, std::string> GetStatusString() const;
    /// Access to the first element named `name` (none when there is none); `global` lets the
    /// writes reach a shared set.
    std::optional<API> Matrix(const std::string& name, bool global);

    /// Rebuilds the plugin list from the scene object (by Index) and tells each plugin its components.
    void RefreshPluginList();
    /// Whether a plugin of exactly this type is in the list.
    bool HasPlugin(const std::type_info& type) const;
    template <class T>
    bool HasPlugin() const {
        return HasPlugin(typeid(T));
    }

    /// Authoring-time: gives renderer `r` the `By` material of the first entry of `srl` that
    /// replaces the shader of its material.
    static void ReplaceMaterialShader(engine::Renderer* r, const CM::ShaderReplaceList& srl);
    /// Authoring-time set-up of the drawing target (never while the game plays).
    void Reset();

    /// Creation: copy detection, parent, plugins, drawing target.
    void Awake() override;
    /// The first recomputation.
    void Start() override;
    /// Recomputes when asked to since the last frame.
    void Update() override;
    /// Destroys the plugins, leaves the parent, tells the children.
    void OnDestroy() override;

    /// Stored fields: _parentID, Debug, OverrideRenderer, _ovMaterialDefault, Inherit, InheritRatio.
    static void Reflect(engine::TypeBuilder<ColorMatrix>& t);

  private:
    // The creation step: copy detection, parent, plugins, drawing target.
    void Initialise();
    void DetectCopy();
    void FindDrawingTarget();
    void Subscribe();
    void Unsubscribe();
    void OnDestroyParentMatrix();
    engine::Coroutine ReinitialiseNextFrame();
    template <class Target>
    void SetShaderValues(Target& target);
    VX::VoidDelegate UpdateHandler();
    VX::VoidDelegate DestroyHandler();

    int64_t _parentID = -1;
    std::shared_ptr<engine::Material> _ovMaterialDefault;
    std::vector<Mat4x4> _matrices;
    std::vector<engine::Ref<ColorMatrixPlugin>> _plugins;
    engine::Ref<ColorMatrix> _parent;
    bool _updateRequired = false;
    bool _recomputing = false;
    int _maxMatrices = 5;
    engine::Ref<engine::Renderer> _renderer;
    std::shared_ptr<engine::MaterialPropertyBlock> _props;
    std::shared_ptr<engine::Material> _ovMaterial;
    std::vector<engine::Matrix4x4> _shaderArray;  // reused between renders
};

}  // namespace CM
