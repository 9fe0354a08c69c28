#pragma once
// The cocktail under construction in the creator, or being rebuilt from the save store: which
// glass, juice and soda, the fizz's height and place, the decorations, and the player's name for it.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/custom/DecorationData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct DrinkData {
    /// A fresh version-4 id, so every record starts as a new drink.
    DrinkData();

    /// The drink's identity: a version-4 UUID, 36 lowercase characters (8-4-4-4-12 hex digits).
    std::string id;
    /// Name of the glass template chosen.
    std::string glassName;
    /// Name of the juice sprite chosen.
    std::string juiceName;
    /// Name of the soda template chosen (empty when the player went on without one).
    std::string sodaName;
    /// Height given to the glass's fizz area.
    float fizzSize = 0;
    /// Local y given to the glass's fizz area.
    float fizzY = 0;
    /// The name the player typed, byte for byte as the name field accepted it.
    std::string drinkName;
    /// One record per placed decoration, in placing order (stored).
    std::vector<DecorationData> decorationDatas;
    /// The placed decoration objects, index-aligned with decorationDatas (live only, never stored).
    std::vector<engine::Ref<engine::SceneObject>> decorations;

    /// Appends a record named after `decorationTemplate` and the object placed from it.
    void SaveDecorationData(const engine::SceneObject* decorationTemplate, engine::SceneObject* placed);
    /// Removes the last record and destroys its object; nothing when there is none.
    void RemoveLastDecoration();
    /// Destroys every placed object and empties both lists.
    void RemoveAllDecoration();
    /// Freezes every placed decoration (its drag behaviour's isEnable becomes false).
    void DisableDrag();
    /// Takes each decoration's place from its object, then stores the drink. Returns whether it is
    /// stored (a full or read-only disk stores nothing, and the game goes on).
    bool SaveData();

    /// A new random version-4 UUID in its text form.
    static std::string NewId();

    static void Reflect(engine::TypeBuilder<DrinkData>& t);
};

}  // namespace game
