/*
 * Makes the service components known to the type registry and ties the word source's static to the
 * process reset.
 */
#include "services/ServiceTypes.h"

#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/NGallery.h"
#include "services/NMemory.h"
#include "services/NNofi.h"
#include "services/NPopup.h"
#include "services/NPushService.h"
#include "services/NWord.h"

namespace services {

void RegisterServiceTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<NGallery>();
    TypeRegistry::Add<NNofi>();
    TypeRegistry::Add<NPushService>();
    TypeRegistry::Add<NWord>();
    TypeRegistry::Add<NPopup>();
    TypeRegistry::Add<NMemory>();
    // Instance is static, so without this hook nothing here would clear it on a process reset.
    engine::AddProcessResetHook("services.statics", [] { NWord::ResetStatics(); });
}

}  // namespace services
