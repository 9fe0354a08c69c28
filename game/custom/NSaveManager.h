#pragma once
// The saved drinks: each new drink is appended to the save store under keys made from its id, and
// every start of the drink scene rebuilds all of them at the front of the carousel, newest first.
// The store only grows: a saved drink is never changed or removed.
//
// Stored format (one save file; keys concatenated without separators):
//   "ListIDGlass" + "count"  integer      how many drinks the id list holds
//   "ListIDGlass"            text list    the ids, oldest first
//   <id> + "glassName" | "juiceName" | "sodaName" | "drinkName"   texts
//   <id> + "fizzSize" | "fizzY"                                   32-bit floats
//   <id> + "decorationDatas"  record list: "name" (text), "localPos.x/.y/.z" and
//                             "eulerAngles.x/.y/.z" (32-bit floats)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/custom/DrinkData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NSaveManager : public engine::Component {
  public:
    /// The key of the id list and the stem of the count key.
    static inline std::string key = "ListIDGlass";

    /// The key of the count: `key` followed by "count".
    static std::string CountKey();

    /// Appends one drink to the store as one transaction: the whole drink and the grown id list,
    /// or nothing (a full or read-only disk; the store writes the one log line). Returns whether
    /// the drink is stored.
    static bool SaveGlass(const DrinkData& drinkData);

    /// Rebuilds every saved drink as a carousel entry under `scroll`, each put at the front of
    /// `allGlass` and made the first child, so the saved drinks stand before the built-in ones,
    /// newest first; the Glass of each joins Controller::Instance->createGlasses, oldest first. A
    /// drink whose keys are missing or whose names no longer resolve is skipped with one log line.
    /// `scroll` gets a CarouselCulling over every entry; in a row, the entries that will stand far
    /// from the screen are made under its holder of far entries, switched off, never enabled.
    static void LoadGlassListTo(engine::SceneObject* scroll,
                                std::vector<engine::Ref<engine::SceneObject>>& allGlass);

    /// The ids the loader goes through: none when the count is 0 or less, else the stored list.
    static std::vector<std::string> SavedIds();

    /// One saved drink read back (its id is the saved one). Nothing when one of its keys is
    /// missing or holds another type; `fault` then says which.
    static std::optional<DrinkData> ReadGlass(const std::string& id, std::string* fault = nullptr);

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<NSaveManager>& t);
    /// Back to program start: `key` is "ListIDGlass" again.
    static void ResetStatics();

  private:
    std::string StaticKey() const;
    void SetStaticKey(std::string value);
};

}  // namespace game
