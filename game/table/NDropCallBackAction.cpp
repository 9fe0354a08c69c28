/*
 * Answers a drop by running two events in turn, whatever was dropped; listeners of the second can
 * read the pointer data for details.
 */
#include "game/table/NDropCallBackAction.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void NDropCallBackAction::Reflect(engine::TypeBuilder<NDropCallBackAction>& t) {
    t.Field("invokeMethod", &NDropCallBackAction::invokeMethod)
        .Field("pointerEventDataEvent", &NDropCallBackAction::pointerEventDataEvent);
}

void NDropCallBackAction::OnDrop(engine::PointerEventData& data) {
    invokeMethod.Invoke();
    pointerEventDataEvent.Invoke(data);
}

}  // namespace game
