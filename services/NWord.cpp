/*
 * Draws random words from a list and remembers the last position, while Start lets a later
 * instance destroy its own object without touching Instance.
 */
#include "services/NWord.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace services {

engine::Ref<NWord> NWord::Instance;

void NWord::Reflect(engine::TypeBuilder<NWord>& t) { t.Field("word", &NWord::word).Operation("GetWord", &NWord::GetWord); }

void NWord::Start() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(sceneObject());
        return;
    }
    Instance = this;
    sceneObject()->DontDestroyOnLoad();
}

std::string NWord::GetWord() {
    // Checked first because an empty list has no valid position to draw.
    if (word.empty()) return {};
    const int32_t i = engine::Random::Range(0, int32_t(word.size()));
    index_ = i + 1;
    return word[size_t(i)];
}

void NWord::ResetStatics() { Instance = nullptr; }

}  // namespace services
