/*
 * Registers an empty operation under its name, so that scene data can bind to it.
 */
#include "game/table/TableDropCallback.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TableDropCallback::Reflect(engine::TypeBuilder<TableDropCallback>& t) {
    t.Operation("DropCallBack", &TableDropCallback::DropCallBack);
}

void TableDropCallback::DropCallBack() {}

}  // namespace game
