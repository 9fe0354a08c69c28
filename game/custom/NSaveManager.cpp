#include "game/custom/NSaveManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/store/SaveRecord.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/CarouselCulling.h"
#include "game/drink/BeverageSetting.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "game/table/NDragObject.h"

namespace game {

namespace {

using engine::SaveStore;
using engine::StoredType;

constexpr const char* kGlassName = "glassName";
constexpr const char* kJuiceName = "juiceName";
constexpr const char* kSodaName = "sodaName";
constexpr const char* kDrinkName = "drinkName";
constexpr const char* kFizzSize = "fizzSize";
constexpr const char* kFizzY = "fizzY";
constexpr const char* kDecorationDatas = "decorationDatas";

// The fields of one stored decoration record.
constexpr const char* kName = "name";
constexpr const char* kPos[3] = {"localPos.x", "localPos.y", "localPos.z"};
constexpr const char* kAngles[3] = {"eulerAngles.x", "eulerAngles.y", "eulerAngles.z"};

std::string KeyOf(const std::string& id, const char* field) {
    return id + field;
}

// Stored ids and names come from a file that may have been edited: log lines show them escaped
// and cut short, never as raw bytes.
std::string Printable(std::string_view text) {
    constexpr size_t kMax = 64;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kMax) out += "...";
    return out;
}

engine::SaveRecord ToRecord(const DecorationData& d) {
    engine::SaveRecord r;
    r.AddText(kName, d.name);
    for (int i = 0; i < 3; ++i) r.AddFloat(kPos[i], d.localPos[i]);
    for (int i = 0; i < 3; ++i) r.AddFloat(kAngles[i], d.eulerAngles[i]);
    return r;
}

DecorationData FromRecord(const engine::SaveRecord& r) {
    DecorationData d;
    d.name = r.GetText(kName);
    for (int i = 0; i < 3; ++i) d.localPos[i] = r.GetFloat(kPos[i]);
    for (int i = 0; i < 3; ++i) d.eulerAngles[i] = r.GetFloat(kAngles[i]);
    return d;
}

// The first name of the drink that the catalogue cannot give, or empty when every one resolves.
std::string Unresolved(const DrinkData& d) {
    const engine::SceneObject* glass =
        engine::Resources::HasTemplate(d.glassName) ? engine::Resources::Template(d.glassName) : nullptr;
    if (!glass || !glass->GetComponent<Glass>()) return "glass '" + Printable(d.glassName) + "'";
    if (!engine::Resources::AssetExists(engine::Sprite::kAssetKind, d.juiceName))
        return "juice '" + Printable(d.juiceName) + "'";
    // A drink made without a soda has none to find.
    if (!d.sodaName.empty() &&
        (!engine::Resources::HasTemplate(d.sodaName) || !engine::Resources::Template(d.sodaName)))
        return "soda '" + Printable(d.sodaName) + "'";
    for (const DecorationData& decoration : d.decorationDatas) {
        if (!engine::Resources::HasTemplate(decoration.name) || !engine::Resources::Template(decoration.name))
            return "decoration '" + Printable(decoration.name) + "'";
    }
    return {};
}

// Where the saved entries go: the first built-in entry's place, one carousel step apart.
struct CarouselRow {
    float origin = 0;
    float step = 0;
    bool known = false;
};

CarouselRow RowOf(const std::vector<engine::Ref<engine::SceneObject>>& allGlass) {
    CarouselRow row;
    engine::SceneObject* first = allGlass.empty() ? nullptr : allGlass[0].get();
    if (!first) return row;
    row.known = true;
    row.origin = first->transform()->localPosition().x;
    engine::SceneObject* second = allGlass.size() > 1 ? allGlass[1].get() : nullptr;
    if (second) {
        row.step = second->transform()->localPosition().x - row.origin;
    } else if (auto* rect = dynamic_cast<engine::RectTransform*>(first->transform())) {
        row.step = rect->rect().width;
    }
    return row;
}

// Whether the carousel will stand in a row from left to right once the saved entries take the first
// places, one step apart: the culling then parks its far entries under its holder (any other
// arrangement it checks in place, and then nothing is made parked).
bool FormsRow(const std::vector<engine::Ref<engine::SceneObject>>& allGlass, const CarouselRow& row) {
    if (!row.known || row.step <= 0) return false;
    for (size_t i = 1; i < allGlass.size(); ++i) {
        const engine::SceneObject* before = allGlass[i - 1].get();
        const engine::SceneObject* entry = allGlass[i].get();
        if (!before || !entry ||
            entry->transform()->localPosition().x < before->transform()->localPosition().x)
            return false;
    }
    return true;
}

void SetLocalX(engine::SceneObject* o, float x) {
    engine::Transform* t = o->transform();
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->setLocalPosition(p);
}

// The carousel has no layout of its own: the built-in entries stand where the scene put them, one
// step apart. The saved ones take the first places and the built-in ones move along by as many
// steps, so the entry at index 0 is the one in view when the content stands at x = 0.
void MakeRoom(const CarouselRow& row, const std::vector<engine::Ref<engine::SceneObject>>& allGlass,
              size_t saved) {
    if (saved == 0) return;
    for (size_t i = 0; i < allGlass.size(); ++i) {
        engine::SceneObject* entry = allGlass[i].get();
        if (!entry) continue;
        if (i < saved) {
            if (row.known) SetLocalX(entry, row.origin + row.step * static_cast<float>(i));
        } else {
            SetLocalX(entry, entry->transform()->localPosition().x + row.step * static_cast<float>(saved));
        }
    }
}

void PlaceDecorations(const DrinkData& d, Glass& glass, engine::SceneObject* entry) {
    engine::SceneObject* layer = glass.parenDecoration.get();
    if (!layer) layer = entry;
    for (const DecorationData& decoration : d.decorationDatas) {
        engine::SceneObject* placed =
            engine::Instantiate(engine::Resources::Template(decoration.name), layer);
        if (!placed) continue;
        placed->SetAsFirstSibling();
        if (NDragObject* drag = placed->GetComponent<NDragObject>()) drag->isEnable = false;
        placed->transform()->setLocalPosition(decoration.localPos);
        placed->transform()->setRotation(engine::QuaternionFromEuler(decoration.eulerAngles));
    }
}

// Builds one saved drink as the first entry of the carousel, under `parent`: the content, or the
// culling's holder of far entries, where it waits switched off and never enabled until it comes
// near. Every name was checked beforehand.
void BuildEntry(engine::SceneObject* parent, bool parked, const std::string& id, const DrinkData& d,
                std::vector<engine::Ref<engine::SceneObject>>& allGlass) {
    engine::SceneObject* entry = engine::Instantiate(engine::Resources::Template(d.glassName), parent);
    if (!entry) return;
    if (parked) entry->SetActive(false);  // under the inactive holder: no hook runs
    allGlass.insert(allGlass.begin(), engine::Ref<engine::SceneObject>(entry));
    Glass* glass = entry->GetComponent<Glass>();
    if (engine::Image* juice = glass->juice.get())
        juice->sprite = engine::Resources::Load<engine::Sprite>(d.juiceName);
    glass->id = id;
    if (engine::Text* label = glass->textBoard.get()) {
        label->sceneObject()->SetActive(true);
        label->setText(d.drinkName);  // the player's text, shown as text and nothing more
    }
    entry->SetAsFirstSibling();

    engine::Ref<BeverageSetting> beverage;
    if (!d.sodaName.empty()) {
        engine::SceneObject* bubbles = glass->bubblePos.get();
        engine::SceneObject* soda =
            engine::Instantiate(engine::Resources::Template(d.sodaName), bubbles ? bubbles : entry);
        if (soda) {
            beverage = soda->GetComponentInChildren<BeverageSetting>(true);
            engine::ParticleSystem* emitter = soda->GetComponentInChildren<engine::ParticleSystem>(true);
            engine::SceneObject* kill = glass->killBuble.get();
            if (emitter && kill) {
                if (auto* collider = kill->GetComponent<engine::BoxCollider2D>())
                    emitter->trigger.AddCollider(collider);
            }
        }
    }

    if (engine::SceneObject* fizz = glass->fizz.get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(fizz->transform()))
            rect->setSizeDelta({rect->sizeDelta().x, d.fizzSize});
        const engine::Vector3 p = fizz->transform()->localPosition();
        fizz->transform()->setLocalPosition({p.x, d.fizzY, 0});
    }

    if (engine::Button* button = glass->button.get()) {
        button->onClick.AddListener([juiceName = d.juiceName, beverage] {
            Controller* controller = Controller::Instance.get();
            if (!controller) return;
            controller->PlayJuiceIndex(engine::Resources::Load<engine::Sprite>(juiceName));
            // A drink made without a soda has no bubbles, not the last drink's.
            if (BeverageSetting* b = beverage.get())
                b->SetBeverage();
            else
                controller->DisableBubble();
        });
    }

    PlaceDecorations(d, *glass, entry);
    if (Controller* controller = Controller::Instance.get()) controller->createGlasses.emplace_back(glass);
}

}  // namespace

std::string NSaveManager::CountKey() {
    return key + "count";
}

bool NSaveManager::SaveGlass(const DrinkData& drinkData) {
    SaveStore::Transaction transaction;
    const int64_t count = SaveStore::GetInt(CountKey(), 0);
    std::vector<std::string> ids;
    if (count > 0) ids = SaveStore::GetTextList(key);
    ids.push_back(drinkData.id);
    SaveStore::SetInt(CountKey(), static_cast<int64_t>(ids.size()));
    SaveStore::SetTextList(key, ids);
    const std::string& id = drinkData.id;
    SaveStore::SetText(KeyOf(id, kGlassName), drinkData.glassName);
    SaveStore::SetText(KeyOf(id, kJuiceName), drinkData.juiceName);
    SaveStore::SetText(KeyOf(id, kSodaName), drinkData.sodaName);
    SaveStore::SetText(KeyOf(id, kDrinkName), drinkData.drinkName);
    SaveStore::SetFloat(KeyOf(id, kFizzSize), drinkData.fizzSize);
    SaveStore::SetFloat(KeyOf(id, kFizzY), drinkData.fizzY);
    std::vector<engine::SaveRecord> records;
    records.reserve(drinkData.decorationDatas.size());
    for (const DecorationData& d : drinkData.decorationDatas) records.push_back(ToRecord(d));
    SaveStore::SetRecordList(KeyOf(id, kDecorationDatas), records);
    // A failed write anywhere above undoes the whole drink; the store has logged it.
    return transaction.Commit();
}

std::vector<std::string> NSaveManager::SavedIds() {
    if (SaveStore::GetInt(CountKey(), 0) <= 0) return {};
    return SaveStore::GetTextList(key);
}

std::optional<DrinkData> NSaveManager::ReadGlass(const std::string& id, std::string* fault) {
    struct Expected {
        const char* field;
        StoredType type;
    };
    static constexpr Expected kKeys[] = {
        {kGlassName, StoredType::Text},
        {kJuiceName, StoredType::Text},
        {kDrinkName, StoredType::Text},
        {kSodaName, StoredType::Text},
        {kFizzSize, StoredType::Float},
        {kFizzY, StoredType::Float},
        {kDecorationDatas, StoredType::RecordList},
    };
    for (const Expected& e : kKeys) {
        if (SaveStore::TypeOf(KeyOf(id, e.field)) != e.type) {
            if (fault) *fault = std::string("its ") + e.field + " is missing or unreadable";
            return std::nullopt;
        }
    }
    DrinkData d;
    d.id = id;
    d.glassName = SaveStore::GetText(KeyOf(id, kGlassName));
    d.juiceName = SaveStore::GetText(KeyOf(id, kJuiceName));
    d.drinkName = SaveStore::GetText(KeyOf(id, kDrinkName));
    d.sodaName = SaveStore::GetText(KeyOf(id, kSodaName));
    d.fizzSize = SaveStore::GetFloat(KeyOf(id, kFizzSize));
    d.fizzY = SaveStore::GetFloat(KeyOf(id, kFizzY));
    // A damaged list reads as empty (the store logs it): the drink still shows, without decorations.
    for (const engine::SaveRecord& r : SaveStore::GetRecordList(KeyOf(id, kDecorationDatas)))
        d.decorationDatas.push_back(FromRecord(r));
    return d;
}

void NSaveManager::LoadGlassListTo(engine::SceneObject* scroll,
                                   std::vector<engine::Ref<engine::SceneObject>>& allGlass) {
    const int64_t count = SaveStore::GetInt(CountKey(), 0);
    if (count <= 0) return;
    if (SaveStore::TypeOf(key) != StoredType::TextList) {
        engine::Log::Warning("Saved drinks: " + std::to_string(count) +
                             " counted but the list of ids is missing; none are shown");
        return;
    }
    const std::vector<std::string> ids = SaveStore::GetTextList(key);
    // Every drink is read first: where each entry will stand depends on how many load.
    std::vector<DrinkData> drinks;
    for (const std::string& id : ids) {
        std::string fault;
        std::optional<DrinkData> drink = ReadGlass(id, &fault);
        if (!drink) {
            engine::Log::Warning("Saved drinks: skipping the drink '" + Printable(id) + "': " + fault);
            continue;
        }
        if (const std::string missing = Unresolved(*drink); !missing.empty()) {
            engine::Log::Warning("Saved drinks: skipping the drink '" + Printable(id) + "': its " + missing +
                                 " no longer exists");
            continue;
        }
        drinks.push_back(std::move(*drink));
    }
    if (!scroll) return;
    const CarouselRow row = RowOf(allGlass);
    CarouselCulling* culling = scroll->GetComponent<CarouselCulling>();
    if (!culling) culling = scroll->AddComponent<CarouselCulling>();
    // Switching a thousand entries on only for the culling to switch them off again costs the next
    // frame more than it has: in a row, the ones that will stand far are made parked.
    const bool inRow = FormsRow(allGlass, row);
    const size_t builtIn = allGlass.size();
    for (size_t k = 0; k < drinks.size(); ++k) {
        const float x = row.origin + row.step * static_cast<float>(drinks.size() - 1 - k);  // newest first
        const bool parked = inRow && culling->StartsFar(x);
        BuildEntry(parked ? culling->FarEntries() : scroll, parked, drinks[k].id, drinks[k], allGlass);
    }
    MakeRoom(row, allGlass, allGlass.size() - builtIn);
    culling->entries = allGlass;
    culling->Refresh();
}

std::string NSaveManager::StaticKey() const {
    return key;
}
void NSaveManager::SetStaticKey(std::string value) {
    key = std::move(value);
}

void NSaveManager::Reflect(engine::TypeBuilder<NSaveManager>& t) {
    t.Property<std::string>("key", &NSaveManager::StaticKey, &NSaveManager::SetStaticKey);
}

void NSaveManager::ResetStatics() {
    key = "ListIDGlass";
}

}  // namespace game
