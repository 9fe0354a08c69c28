#pragma once
// The data holder on every glass entry of the carousel (built-in and saved drinks alike). It does
// nothing by itself: the carousel uses its button, the saved-drink store and the creator the rest; a
// saved drink's button also shows, through it, the drink view's glass its drink is poured into.

#include <string>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
class Button;
class Text;
}  // namespace engine

namespace game {

class Glass : public engine::Component {
  public:
    /// The soda layer (a rectangle whose height and y the saved drink sets).
    engine::Ref<engine::SceneObject> fizz;
    /// The liquid picture.
    engine::Ref<engine::Image> juice;
    /// The saved drink's id (empty for built-in glasses).
    std::string id;
    /// Parent of the soda's bubble emitter.
    engine::Ref<engine::SceneObject> bubblePos;
    /// Object with a box collider that removes bubbles.
    engine::Ref<engine::SceneObject> killBuble;
    /// Anchor for placing decorations.
    engine::Ref<engine::SceneObject> decorationPos;
    /// The entry's button (a tap starts the drink).
    engine::Ref<engine::Button> button;
    float posJuiceStart = 0;
    /// Parent of the decoration objects.
    engine::Ref<engine::SceneObject> parenDecoration;
    /// Optional label with the drink's name.
    engine::Ref<engine::Text> textBoard;
    /// The drink view's glass this entry's drink is poured into (a child's name under ViewGlasses);
    /// empty: the glass shown stays.
    std::string viewGlass;
    /// Animation of this entry's foam, if any (not stored).
    engine::TweenHandle fizzTween;

    /// Shows viewGlass in the drink view and hides the other glasses there.
    void ShowViewGlass();

    bool wantsFrameHooks() const override { return false; }

    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<Glass>& t);
};

}  // namespace game
