/*
 * Runs the engine's sweep of unused assets on each Update, without a timer or condition.
 */
#include "services/NMemory.h"

#include "engine/data/Resources.h"
#include "engine/reflect/TypeBuilder.h"

namespace services {

void NMemory::Reflect(engine::TypeBuilder<NMemory>&) {}

void NMemory::Update() { engine::Resources::UnloadUnusedAssets(); }

}  // namespace services
