/*
 * Passes a tap, with this button's index, to the current table view.
 */
#include "game/table/BeverageBtn.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/table/LandscapeController.h"

namespace game {

void BeverageBtn::Reflect(engine::TypeBuilder<BeverageBtn>& t) {
    t.Field("beverageIndex", &BeverageBtn::beverageIndex).Operation("Deploy", &BeverageBtn::Deploy);
}

void BeverageBtn::Deploy() {
    // Without a table view the tap does nothing; DeployBeverage checks the index range.
    if (LandscapeController* table = LandscapeController::Instance.get()) table->DeployBeverage(beverageIndex);
}

}  // namespace game
