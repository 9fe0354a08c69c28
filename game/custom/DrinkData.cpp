/*
 * Keeps a drink's decorations as two parallel lists, stored records and live scene objects, which
 * the methods here grow and shrink together. Placing one adds a record that holds only a name;
 * position and angles are read from the live objects just before the drink goes to NSaveManager. A
 * drink read back from the store has records but no objects, so the code allows for a shorter
 * second list.
 */
#include "game/custom/DrinkData.h"

#include <cstdint>
#include <random>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/custom/NSaveManager.h"
#include "game/table/NDragObject.h"

namespace game {

DrinkData::DrinkData() : id(NewId()) {}

std::string DrinkData::NewId() {
    // The operating system's entropy, not the game's seedable generator: two runs started with the
    // same seed must never hand out the same id, or the second drink would overwrite the first.
    static std::random_device device;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = device();
        // Lowest byte first: the word 0x11223344 fills the four bytes as 44, 33, 22, 11.
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes go before bytes 4, 6, 8 and 10: 32 digits and 4 dashes make the 36 characters
        // reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

void DrinkData::SaveDecorationData(const engine::SceneObject* decorationTemplate, engine::SceneObject* placed) {
    DecorationData record;
    // Without a template the record is still added, with an empty name, so both lists keep the
    // same indices.
    if (decorationTemplate) record.name = decorationTemplate->name();
    decorationDatas.push_back(std::move(record));
    decorations.emplace_back(placed);
}

void DrinkData::RemoveLastDecoration() {
    if (decorationDatas.empty()) return;
    decorationDatas.pop_back();
    // A drink read from the store has no live objects, so only its record goes.
    if (!decorations.empty()) {
        engine::Object::Destroy(decorations.back().get());
        decorations.pop_back();
    }
}

void DrinkData::RemoveAllDecoration() {
    // Destroying comes before clearing, because the list holds the references needed to reach the
    // objects.
    for (const auto& placed : decorations) engine::Object::Destroy(placed.get());
    decorations.clear();
    decorationDatas.clear();
}

void DrinkData::DisableDrag() {
    for (const auto& placed : decorations) {
        engine::SceneObject* o = placed.get();
        if (NDragObject* drag = o ? o->GetComponent<NDragObject>() : nullptr) drag->isEnable = false;
    }
}

bool DrinkData::SaveData() {
    for (size_t i = 0; i < decorationDatas.size(); ++i) {
        engine::SceneObject* placed = i < decorations.size() ? decorations[i].get() : nullptr;
        if (!placed) continue;  // keeps the place it had: never reads a destroyed object
        decorationDatas[i].localPos = placed->transform()->localPosition();
        decorationDatas[i].eulerAngles = placed->transform()->eulerAngles();
    }
    // SaveGlass appends the id on every call, so saving one drink twice would list it twice.
    return NSaveManager::SaveGlass(*this);
}

void DrinkData::Reflect(engine::TypeBuilder<DrinkData>& t) {
    t.Field("id", &DrinkData::id)
        .Field("glassName", &DrinkData::glassName)
        .Field("juiceName", &DrinkData::juiceName)
        .Field("sodaName", &DrinkData::sodaName)
        .Field("fizzSize", &DrinkData::fizzSize)
        .Field("fizzY", &DrinkData::fizzY)
        .Field("drinkName", &DrinkData::drinkName)
        .Field("decorationDatas", &DrinkData::decorationDatas);
}

}  // namespace game
