#include "game/custom/CarouselCulling.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kLeft = -0.5f;  // screen widths
constexpr float kRight = 1.5f;
}  // namespace

void CarouselCulling::Reflect(engine::TypeBuilder<CarouselCulling>& t) {
    t.Field("entries", &CarouselCulling::entries);
}

void CarouselCulling::Awake() {
    if (!entries.empty()) return;
    for (const auto& child : sceneObject()->children()) entries.emplace_back(child.get());
}

void CarouselCulling::Start() {
    // Inside an overlay canvas world positions are screen pixels; elsewhere the camera projects them.
    onCanvas_ = GetComponentInParent<engine::Canvas>() != nullptr;
    FarEntries();
}

engine::SceneObject* CarouselCulling::FarEntries() {
    if (engine::SceneObject* holder = holder_.get()) return holder;
    engine::SceneObject* holder = engine::SceneObject::Create("Far entries", sceneObject());
    if (auto* content = dynamic_cast<engine::RectTransform*>(transform())) {
        // The content's own rectangle and pivot: an entry keeps its place under either.
        auto* rect = holder->UseTransform<engine::RectTransform>();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setPivot(content->pivot());
        rect->setSizeDelta({0, 0});
        rect->setAnchoredPosition({0, 0});
    }
    holder->SetActive(false);
    holder_ = holder;
    return holder;
}

bool CarouselCulling::StartsFar(float localX) const {
    if (!GetComponentInParent<engine::Canvas>()) return false;
    const engine::Matrix4x4 toScreen = transform()->localToWorldMatrix();
    if (!Straight(toScreen)) return false;
    return !NearX(toScreen[3][0] + toScreen[0][0] * localX, static_cast<float>(engine::Screen::width()));
}

void CarouselCulling::OnDestroy() {
    engine::SceneObject* holder = holder_.get();
    // The holder's tree going too (the scene unloading) leaves nothing to put back; only the root of
    // a destroyed tree is marked, its components all are. Switching entries on then would wake ones
    // that never were, in a tree about to be freed.
    if (!holder || holder->isDestroyRequested() || holder->transform()->isDestroyRequested()) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject* entry = entries[i].get();
        if (entry && entry->parent() == holder) Unpark(i, nullptr, false);
    }
}

float CarouselCulling::ScreenX(const engine::SceneObject& entry) const {
    const engine::Vector3 local = entry.transform()->localPosition();
    const engine::Vector4 world = toScreen_ * engine::Vector4(local, 1.f);
    if (onCanvas_) return world.x;
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(engine::Vector3(world)).x : world.x;
}

bool CarouselCulling::NearX(float screenX, float width) {
    return screenX > kLeft * width && screenX < kRight * width;
}

bool CarouselCulling::Near(const engine::SceneObject& entry) const {
    return NearX(ScreenX(entry), width_);
}

bool CarouselCulling::Straight(const engine::Matrix4x4& toScreen) {
    return toScreen[0][0] > 0 && toScreen[1][0] == 0 && toScreen[2][0] == 0;
}

void CarouselCulling::Park(size_t i) {
    engine::SceneObject* entry = entries[i].get();
    if (!entry) return;
    if (entry->activeSelf()) entry->SetActive(false);
    // Only the content's own children wait under the holder; an entry elsewhere is just switched off.
    if (engine::SceneObject* holder = holder_.get(); holder && entry->parent() == sceneObject())
        entry->SetParent(holder, false);
}

void CarouselCulling::Unpark(size_t i, const engine::SceneObject* neighbour, bool before) {
    engine::SceneObject* entry = entries[i].get();
    if (!entry) return;
    engine::SceneObject* content = sceneObject();
    if (engine::SceneObject* holder = holder_.get(); holder && entry->parent() == holder) {
        entry->SetParent(content, false);
        if (neighbour && neighbour->parent() == content) {
            entry->SetSiblingIndex(neighbour->GetSiblingIndex() + (before ? 0 : 1));
        } else {
            // The nearest entry standing in the content decides the place, so the order stays.
            for (size_t k = i + 1; k < entries.size(); ++k) {
                const engine::SceneObject* next = entries[k].get();
                if (next && next->parent() == content) {
                    entry->SetSiblingIndex(next->GetSiblingIndex());
                    break;
                }
            }
        }
    }
    if (!entry->activeSelf()) entry->SetActive(true);
}

void CarouselCulling::CheckAll() {
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject* entry = entries[i].get();
        if (!entry) continue;
        if (Near(*entry)) {
            Unpark(i, nullptr, false);
        } else if (entry->activeSelf()) {
            entry->SetActive(false);
        }
    }
}

void CarouselCulling::Index() {
    indexed_ = true;
    row_ = true;
    xs_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject* entry = entries[i].get();
        if (!entry) {
            row_ = false;
            break;
        }
        xs_[i] = entry->transform()->localPosition().x;
        if (i > 0 && xs_[i] < xs_[i - 1]) row_ = false;
    }
    CheckAll();
    first_ = last_ = 0;
    if (!row_) return;
    // The near entries of a row are one range; the others go under the holder.
    size_t i = 0;
    while (i < entries.size() && !entries[i]->activeSelf()) ++i;
    first_ = last_ = i;
    while (last_ < entries.size() && entries[last_]->activeSelf()) ++last_;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k < first_ || k >= last_) Park(k);
    }
}

void CarouselCulling::LateUpdate() {
    width_ = static_cast<float>(engine::Screen::width());
    toScreen_ = transform()->localToWorldMatrix();
    if (!indexed_ || entries.size() != xs_.size()) Index();
    // A row only while the content runs left to right on the screen, unturned.
    if (!row_ || !Straight(toScreen_) || !onCanvas_) {
        CheckAll();
        return;
    }
    // Screen x rises along the list: the near entries are the ones between two binary searches.
    const float a = toScreen_[3][0], b = toScreen_[0][0];
    const size_t first =
        static_cast<size_t>(std::upper_bound(xs_.begin(), xs_.end(), (kLeft * width_ - a) / b) - xs_.begin());
    const size_t last = std::max(
        first, static_cast<size_t>(std::lower_bound(xs_.begin(), xs_.end(), (kRight * width_ - a) / b) -
                                   xs_.begin()));
    for (size_t i = first_; i < last_; ++i) {
        if (i < first || i >= last) Park(i);
    }
    if (last <= first_ || first >= last_) {
        for (size_t i = first; i < last; ++i) Unpark(i, i > first ? entries[i - 1].get() : nullptr, false);
    } else {
        // New ones at the left go before their right neighbour, new ones at the right after their left one.
        for (size_t i = first_; i-- > first;) Unpark(i, entries[i + 1].get(), true);
        for (size_t i = last_; i < last; ++i) Unpark(i, entries[i - 1].get(), false);
    }
    first_ = first;
    last_ = last;
    for (size_t i = first; i < last; ++i) {
        const engine::SceneObject* entry = entries[i].get();
        if (!entry || entry->transform()->localPosition().x != xs_[i]) {
            indexed_ = false;  // an entry moved or went: read them all again next frame
            break;
        }
    }
}

}  // namespace game
