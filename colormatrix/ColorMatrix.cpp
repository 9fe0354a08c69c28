#include "colormatrix/ColorMatrix.h"

#include <algorithm>

#include "colormatrix/ColorMatrixPlugin.h"
#include "colormatrix/ColorMatrixShader.h"
#include "colormatrix/ElementOrder.h"
#include "colormatrix/OverrideMaterialSlot.h"
#include "colormatrix/ShaderReplaceList.h"
#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/SafeDestroyExtension.h"

namespace CM {
namespace {

engine::Matrix4x4 ToShaderMatrix(const Mat4x4& m) {
    engine::Matrix4x4 g;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g[r][c] = m.Get(r, c);
    return g;
}

const engine::Matrix4x4& ShaderIdentity() {
    static const engine::Matrix4x4 identity = ToShaderMatrix(Mat4x4());
    return identity;
}

// The component of `object` whose registered type is `type` or derives from it.
engine::Component* FindComponentOfType(engine::SceneObject* object, const engine::TypeInfo* type) {
    for (const auto& c : object->components()) {
        const engine::TypeInfo* info = engine::TypeRegistry::Of(*c);
        if (info && info->IsA(type)) return c.get();
    }
    return nullptr;
}

// Runs `hook` on every live plugin of `plugins`, in order.
template <class F>
void ForEachPlugin(const std::vector<engine::Ref<ColorMatrixPlugin>>& plugins, F&& hook) {
    for (const auto& ref : plugins) {
        if (ColorMatrixPlugin* p = ref.get()) hook(p);
    }
}

}  // namespace

bool ColorMatrix::InEditorRefreshGlobalCM = false;
std::shared_ptr<CM::ShaderReplaceList> ColorMatrix::ShaderReplaceList;

// ---- Creation --------------------------------------------------------------------------------

void ColorMatrix::Awake() {
    Initialise();
}

void ColorMatrix::Initialise() {
    _matrices.clear();
    DetectCopy();
    // The parent is searched before the plugin list is rebuilt: the first time no plugin takes
    // part; a re-initialisation consults the plugins of the previous one.
    _parent = FindInheritColorMatrix();
    if (_parent) Subscribe();
    RefreshPluginList();
    FindDrawingTarget();
    ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->OnAwake(_maxMatrices); });
}

void ColorMatrix::DetectCopy() {
    const auto own = static_cast<int64_t>(instanceId());
    if (_parentID == -1) {
        _parentID = own;
        return;
    }
    if (_parentID == own) return;
    // The stored values came from another instance (a copied object): local elements get sets of
    // their own, so that the copies do not edit each other.
    _parentID = own;
    for (ColorMatrixElement* e : sceneObject()->GetComponents<ColorMatrixElement>()) {
        if (!e->IsLocal) continue;
        e->EnsureStoredSet();
        e->MatrixData = e->MatrixData ? e->MatrixData->Clone() : std::make_shared<ScriptableColorMatrix>();
    }
}

void ColorMatrix::FindDrawingTarget() {
    const engine::TypeInfo* overrideType = OverrideRenderer.Type();
    if (!overrideType) {
        if (!_renderer) _renderer = GetComponent<engine::Renderer>();
        if (engine::Renderer* r = _renderer.get()) {
            // A renderer left on the default material is given the colour-matrix shader; one with
            // a material of its own keeps it.
            if (!r->material) r->material = SharedColorMatrixMaterial();
            _props = std::make_shared<engine::MaterialPropertyBlock>();
            r->GetPropertyBlock(*_props);
        }
        return;
    }
    if (!engine::Application::isPlaying()) return;
    engine::Component* graphic = FindComponentOfType(sceneObject(), overrideType);
    if (!graphic) return;
    // Without a material to clone, the graphic gets a fresh colour-matrix material of its own.
    _ovMaterial = _ovMaterialDefault ? _ovMaterialDefault->Clone()
                                     : std::make_shared<engine::Material>(kColorMatrixShader);
    if (!SetOverrideMaterial(graphic, _ovMaterial)) _ovMaterial.reset();
}

void ColorMatrix::RefreshPluginList() {
    _plugins.clear();
    for (ColorMatrixPlugin* p : SortedByIndex<ColorMatrixPlugin>(sceneObject())) {
        p->ColorMatrix = this;
        p->ParentColorMatrix = _parent;
        _plugins.emplace_back(p);
    }
}

bool ColorMatrix::HasPlugin(const std::type_info& type) const {
    for (const auto& ref : _plugins) {
        if (ColorMatrixPlugin* p = ref.get(); p && typeid(*p) == type) return true;
    }
    return false;
}

// ---- Parent ------------------------------------------------------------------------------------

ColorMatrix* ColorMatrix::FindInheritColorMatrix() const {
    for (const auto& ref : _plugins) {
        ColorMatrixPlugin* p = ref.get();
        if (!p) continue;
        // A component is never its own parent.
        if (ColorMatrix* found = p->FindInheritColorMatrix(); found && found != this) return found;
    }
    return FindInheritColorMatrix(sceneObject(), Inherit);
}

ColorMatrix* ColorMatrix::FindInheritColorMatrix(const engine::SceneObject* tr, EInherit inheritance) {
    while (tr && tr->parent() && inheritance != EInherit::Never) {
        ColorMatrix* cm = tr->parent()->GetComponent<ColorMatrix>();
        if (inheritance == EInherit::Parent || cm) return cm;
        tr = tr->parent();
    }
    return nullptr;
}

VX::VoidDelegate ColorMatrix::UpdateHandler() {
    return VX::VoidDelegate::Member(this, &ColorMatrix::UpdateMatrixImmediately,
                                    "ColorMatrix::UpdateMatrixImmediately");
}

VX::VoidDelegate ColorMatrix::DestroyHandler() {
    return VX::VoidDelegate::Member(this, &ColorMatrix::OnDestroyParentMatrix,
                                    "ColorMatrix::OnDestroyParentMatrix");
}

void ColorMatrix::Subscribe() {
    ColorMatrix* parent = _parent.get();
    parent->OnUpdateMatrix.Remove(UpdateHandler());
    parent->OnUpdateMatrix.Add(UpdateHandler());
    parent->OnDestroyMatrix.Remove(DestroyHandler());
    parent->OnDestroyMatrix.Add(DestroyHandler());
}

void ColorMatrix::Unsubscribe() {
    if (ColorMatrix* parent = _parent.get()) {
        parent->OnUpdateMatrix.Remove(UpdateHandler());
        parent->OnDestroyMatrix.Remove(DestroyHandler());
    }
}

void ColorMatrix::OnDestroyParentMatrix() {
    ForEachPlugin(_plugins, [](ColorMatrixPlugin* p) { p->OnDestroyParentColorMatrix(); });
    if (!_parent || !_parent->isActiveAndEnabled()) return;
    Unsubscribe();
    StartCoroutine(ReinitialiseNextFrame());
}

engine::Coroutine ColorMatrix::ReinitialiseNextFrame() {
    co_await engine::WaitForNextFrame{};
    Initialise();
    // Without a recomputation the colours of the destroyed parent would stay on screen.
    _updateRequired = true;
}

// ---- Frames ------------------------------------------------------------------------------------

void ColorMatrix::Start() {
    UpdateMatrixImmediately();
}

void ColorMatrix::Update() {
    if (_updateRequired) UpdateMatrixImmediately();
}

void ColorMatrix::OnDestroy() {
    ForEachPlugin(_plugins, [](ColorMatrixPlugin* p) { VX::SafeDestroyExtension::SafeDestroy(p); });
    if (_parent && _parent->isActiveAndEnabled()) Unsubscribe();
    OnDestroyMatrix.Invoke();
}

// ---- Recomputation -------------------------------------------------------------------------------

bool ColorMatrix::Mergable(const Mat4x4& mata, const Mat4x4& matb) {
    for (int r = 0; r < 4; ++r) {
        if (mata.Get(r, 3) != matb.Get(r, 3)) return false;
    }
    return true;
}

Mat4x4* ColorMatrix::FindMergable(const Mat4x4& m) {
    for (Mat4x4& e : _matrices) {
        if (Mergable(e, m)) return &e;
    }
    return nullptr;
}

void ColorMatrix::UpdateMatrixImmediately() {
    // A chain of parents that loops back (possible only through plugins) would recurse forever.
    if (_recomputing) return;
    _recomputing = true;
    _updateRequired = false;
    ForEachPlugin(_plugins, [](ColorMatrixPlugin* p) { p->BeforeUpdate(); });
    _matrices.clear();

    int i = 0;
    for (ColorMatrixElement* element : SortedElements(sceneObject())) {
        element->UpdateMatrix(nullptr);
        ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->BeforeUpdate(element, i); });
        if (Mat4x4* merged = FindMergable(element->Matrix())) {
            Merge(*merged, element->Matrix());
            ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->AfterLocalUpdate(element, i, merged); });
        } else {
            _matrices.push_back(element->Matrix().Clone());
            ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->AfterLocalUpdate(element, i, nullptr); });
        }
        ++i;
    }
    ForEachPlugin(_plugins, [](ColorMatrixPlugin* p) { p->AfterLocalUpdate(); });

    if (ColorMatrix* parent = _parent.get()) {
        for (const Mat4x4& p : parent->Matrices()) {
            Mat4x4 c = p.Clone();
            c.Ratio(InheritRatio);
            if (Mat4x4* merged = FindMergable(p)) {
                Merge(*merged, c);
                ForEachPlugin(_plugins,
                              [&](ColorMatrixPlugin* plugin) { plugin->AfterUpdate(merged, false); });
            } else {
                _matrices.push_back(c);
                Mat4x4* appended = &_matrices.back();
                ForEachPlugin(_plugins,
                              [&](ColorMatrixPlugin* plugin) { plugin->AfterUpdate(appended, true); });
            }
        }
    }
    ForEachPlugin(_plugins, [](ColorMatrixPlugin* p) { p->AfterUpdate(); });

    OnUpdateMatrix.Invoke();
    RenderColorMatrix();
    _recomputing = false;
}

// ---- Shader values -------------------------------------------------------------------------------

std::vector<engine::Matrix4x4> ColorMatrix::GenerateMatrixArray() const {
    std::vector<engine::Matrix4x4> out(size_t(std::max(_maxMatrices, 0)), ShaderIdentity());
    for (size_t i = 0; i < out.size() && i < _matrices.size(); ++i) out[i] = ToShaderMatrix(_matrices[i]);
    return out;
}

template <class Target>
void ColorMatrix::SetShaderValues(Target& target) {
    _shaderArray.assign(size_t(std::max(_maxMatrices, 0)), ShaderIdentity());
    for (size_t i = 0; i < _shaderArray.size() && i < _matrices.size(); ++i)
        _shaderArray[i] = ToShaderMatrix(_matrices[i]);
    target.SetMatrixArray("_ColorMatrices", _shaderArray);
    if (_matrices.empty()) {
        target.SetFloat("_MatrixCount", 0.f);
        return;
    }
    target.SetFloat("_MatrixCount", float(std::min(_matrices.size(), size_t(std::max(_maxMatrices, 0)))));
    target.SetFloat("_DebugCM", Debug == EDebug::Ranges ? 1.f : 0.f);
}

void ColorMatrix::RenderColorMatrix() {
    bool pluginsDraw = false;
    ForEachPlugin(_plugins,
                  [&](ColorMatrixPlugin* p) { pluginsDraw = pluginsDraw || p->RemoveDefaultRendering(); });
    if (pluginsDraw) {
        ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->OnRender(_renderer, _props); });
        return;
    }
    if (!_props) {
        if (_ovMaterial) {
            SetShaderValues(*_ovMaterial);
            // The graphic's material is this component's own: it takes the variant itself.
            if (IsColorMatrixShader(_ovMaterial->shaderName())) {
                std::string shader = VariantShader(ShaderVariant::Of(&_ovMaterial->values(), nullptr));
                if (shader != _ovMaterial->shaderName()) _ovMaterial->setShader(std::move(shader));
            }
        }
        return;
    }
    SetShaderValues(*_props);
    ForEachPlugin(_plugins, [&](ColorMatrixPlugin* p) { p->OnRender(_renderer, _props); });
    engine::Renderer* r = _renderer.get();
    if (!r || !_props) return;
    r->SetPropertyBlock(*_props);
    // A renderer on a shared colour-matrix material gets the shared material of the variant for
    // these values; one with a material of its own keeps it (and the general form).
    if (IsSharedColorMatrixMaterial(r->material.get()))
        r->material = SharedColorMatrixMaterial(ShaderVariant::Of(&r->material->values(), _props.get()));
}

// ---- Queries -------------------------------------------------------------------------------------

std::pair<bool, std::string> ColorMatrix::GetStatusString() const {
    const size_t count = _matrices.size();
    if (_maxMatrices >= 0 && size_t(_maxMatrices) >= count) {
        return {true, "The component is ready (with " + std::to_string(count) + " matrices)"};
    }
    return {false, "Too much Matrices ranges (" + std::to_string(count) + " > " +
                       std::to_string(_maxMatrices) + ")"};
}

std::optional<ColorMatrix::API> ColorMatrix::Matrix(const std::string& name, bool global) {
    for (ColorMatrixElement* e : sceneObject()->GetComponents<ColorMatrixElement>()) {
        if (e->NameInInspector == name) return API(this, e, global);
    }
    return std::nullopt;
}

// ---- Authoring-time set-up -----------------------------------------------------------------------

void ColorMatrix::ReplaceMaterialShader(engine::Renderer* r, const CM::ShaderReplaceList& srl) {
    if (!r) return;
    const std::shared_ptr<engine::Material>& current =
        r->material ? r->material : engine::Material::Default();
    if (auto by = srl.ReplacementFor(current->shaderName())) r->material = by;
}

void ColorMatrix::Reset() {
    _matrices.clear();
    const engine::TypeInfo* overrideType = OverrideRenderer.Type();
    if (!overrideType) {
        _ovMaterialDefault.reset();
        _renderer = GetComponent<engine::Renderer>();
        if (engine::Renderer* r = _renderer.get()) {
            if (ShaderReplaceList) ReplaceMaterialShader(r, *ShaderReplaceList);
            _props = std::make_shared<engine::MaterialPropertyBlock>();
            r->GetPropertyBlock(*_props);
        }
        return;
    }
    if (engine::Application::isPlaying()) return;
    engine::Component* graphic = FindComponentOfType(sceneObject(), overrideType);
    if (!graphic) return;
    std::shared_ptr<engine::Material> current = GetOverrideMaterial(graphic);
    if (_ovMaterialDefault) {
        if (current != _ovMaterial) {
            _ovMaterial = _ovMaterialDefault->Clone();
            SetOverrideMaterial(graphic, _ovMaterial);
        }
        UpdateMatrixImmediately();
        return;
    }
    const std::shared_ptr<engine::Material> fallback = GetDefaultMaterial(graphic);
    if (!current) current = fallback;
    if (!current) return;
    const std::string& name = current->name();
    if (name.size() >= 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0) return;
    std::shared_ptr<engine::Material> chosen = current;
    if (ShaderReplaceList && fallback && current->shaderName() == fallback->shaderName()) {
        if (auto by = ShaderReplaceList->ReplacementFor(current->shaderName())) chosen = by;
    }
    _ovMaterialDefault = chosen;
    _ovMaterial = chosen->Clone();
    SetOverrideMaterial(graphic, _ovMaterial);
}

// ---- Stored fields -------------------------------------------------------------------------------

void ColorMatrix::Reflect(engine::TypeBuilder<ColorMatrix>& t) {
    t.Field("_parentID", &ColorMatrix::_parentID)
        .Field("Debug", &ColorMatrix::Debug)
        .Field("OverrideRenderer", &ColorMatrix::OverrideRenderer)
        .Field("_ovMaterialDefault", &ColorMatrix::_ovMaterialDefault)
        .Field("Inherit", &ColorMatrix::Inherit)
        .Field("InheritRatio", &ColorMatrix::InheritRatio)
        .Operation("UpdateMatrix", &ColorMatrix::UpdateMatrix)
        .Operation("UpdateMatrixImmediately", &ColorMatrix::UpdateMatrixImmediately)
        .Operation("RenderColorMatrix", &ColorMatrix::RenderColorMatrix)
        .Operation("RefreshPluginList", &ColorMatrix::RefreshPluginList);
}

}  // namespace CM
