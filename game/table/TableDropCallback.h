#pragma once
// A drop target binding that does nothing: scenes bind a drop on the table to it, so a drink let go
// over the table is a drop that was handled.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TableDropCallback : public engine::Component {
public:
    /// Nothing.
    void DropCallBack();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<TableDropCallback>& t);
};

}  // namespace game
