/*
 * Carries the colours of one colour matrix into another. While enabled it listens to the source's
 * update event and recomputes its own matrix each time; AfterUpdate then merges the source's
 * matrices in.
 */
#include "game/table/TableBackdropSkin.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TableBackdropSkin::Reflect(engine::TypeBuilder<TableBackdropSkin>& t) {
    t.Base<CM::ColorMatrixPlugin>().Field("drinkBackdrop", &TableBackdropSkin::drinkBackdrop);
}

void TableBackdropSkin::AfterUpdate() {
    CM::ColorMatrix* own = ColorMatrix.get();
    const CM::ColorMatrix* source = drinkBackdrop.get();
    // With itself as source, the loop below would append to the very list it walks.
    if (!own || !source || source == own) return;
    // As a parent's matrices merge, at full strength.
    for (const CM::Mat4x4& m : source->Matrices()) {
        if (CM::Mat4x4* merged = own->FindMergable(m)) {
            CM::ColorMatrix::Merge(*merged, m);
        } else {
            own->Matrices().push_back(m.Clone());
        }
    }
}

VX::VoidDelegate TableBackdropSkin::Handler() {
    return VX::VoidDelegate::Member(this, &TableBackdropSkin::Recompute, "TableBackdropSkin::Recompute");
}

void TableBackdropSkin::Recompute() {
    if (CM::ColorMatrix* own = ColorMatrix.get()) own->UpdateMatrixImmediately();
}

void TableBackdropSkin::OnEnable() {
    CM::ColorMatrix* source = drinkBackdrop.get();
    if (source && source != ColorMatrix.get()) {
        // Removing first keeps a single registration if this runs twice without a disable between.
        source->OnUpdateMatrix.Remove(Handler());
        source->OnUpdateMatrix.Add(Handler());
        // Remembers the matrix subscribed to, so OnDisable leaves the right one even if
        // drinkBackdrop has changed since.
        _following = source;
    }
    Recompute();
}

void TableBackdropSkin::OnDisable() {
    if (CM::ColorMatrix* source = _following.get()) source->OnUpdateMatrix.Remove(Handler());
    _following = nullptr;
}

}  // namespace game
