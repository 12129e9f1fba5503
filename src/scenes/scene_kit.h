// Small helpers the scene builders share: objects with pictures, labels, buttons,
// sliders, colliders and sources, named the way the control protocol addresses them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace kit {

using eng::Color;
using eng::Engine;
using eng::GameObject;
using eng::Vec3;

// Adds another name under which the control protocol finds the object (a field name
// that refers to it). Names never contain spaces.
void Alias(GameObject* obj, const std::string& name);

// Sets the component's declared field of that name to the object (or to the object's
// component of the field's type) and names the object after the field; a field the
// component does not declare, or a value of another type, is a fault of the scene.
// "field[i]" wires the element at index i of a fixed list of objects.
void Wire(eng::Component* owner, std::string_view field, GameObject* object);
// The same without naming the object after the field (a link the protocol has no use for).
void Link(eng::Component* owner, std::string_view field, GameObject* object);
void WireComponent(eng::Component* owner, std::string_view field, eng::Component* value);
template <class T>
requires std::is_base_of_v<eng::Component, T> T* Wire(eng::Component* owner, std::string_view field, T* value) {
    WireComponent(owner, field, value);
    return value;
}

// Sets the component's declared text field; a field it does not declare is a fault of the scene.
void Set(eng::Component* owner, std::string_view field, const std::string& text);
// Sets the component's declared value field (a text, a colour, a list of texts) or clip of
// that name; false when it has none, or the value is of another type.
bool SetValue(eng::Component* owner, std::string_view field, const eng::FieldValue& value);

// Sets a field the scene reaches through a table of its own and names the object after it.
template <class T>
T* Wire(T*& field, T* value, const std::string& fieldName) {
    field = value;
    if (value) {
        if constexpr (std::is_same_v<T, GameObject>)
            Alias(value, fieldName);
        else
            Alias(value->gameObject, fieldName);
    }
    return value;
}

eng::Camera* MainCamera(Engine& e, Vec3 position = {0, 0, -10}, Color background = Color::Rgb(40, 40, 48));

// Every position below is local to the parent: the offset of the object's centre from the
// parent's, in the parent's units and scaled with it. Without a parent it is the place
// itself. An object made under a parent takes the parent's space; a screen part that must
// follow a world object is made at the root and then moved under it, and keeps its own
// canvas pixels there (world units and pixels do not compose).

// A plain world object (a group or an anchor point).
GameObject* Node(Engine& e, const std::string& name, Vec3 localPosition, GameObject* parent = nullptr);
// A world picture of w x h units.
eng::SpriteRenderer* Sprite(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                            float h, int order = 0, GameObject* parent = nullptr);
// A world text label (drawn with the world, at sorting order `order`).
eng::Text* WorldLabel(Engine& e, const std::string& name, const std::string& text, Vec3 localPosition, float w, float h,
                      float fontSize, Color color, int order = 0, GameObject* parent = nullptr);

// Screen objects: sizes in reference pixels (1920 x 1080, origin bottom left, y up).
GameObject* ScreenNode(Engine& e, const std::string& name, Vec3 localPosition, float w, float h,
                       GameObject* parent = nullptr);
// A picture that touches pass through to whatever lies behind it.
eng::Image* Panel(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w, float h,
                  GameObject* parent = nullptr, Color color = eng::colors::white);
// A picture that catches the touches landing on it, so nothing behind it is pressed: the
// back of a popup, a modal panel or a veil.
eng::Image* BlockingPanel(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                          float h, GameObject* parent = nullptr, Color color = eng::colors::white);
eng::Text* Label(Engine& e, const std::string& name, const std::string& text, Vec3 localPosition, float w, float h,
                 float fontSize, Color color = eng::colors::white, GameObject* parent = nullptr,
                 eng::TextAlign align = eng::TextAlign::Center);
// A thumb's width: every control's touch area is at least this many reference pixels on its
// short side, wider than its picture where the picture is small.
inline constexpr float kMinTouch = 120;
// Turns a picture into a control of type T (a button, a toggle): the picture catches the
// touches, a thumb wide at least, and shows the control's state.
template <class T>
T* Control(eng::Image* picture) {
    picture->raycastTarget = true;
    picture->minTouchSide = kMinTouch;
    auto* c = picture->gameObject->AddComponent<T>();
    c->targetGraphic = picture;
    return c;
}
// A button bound to a named operation; the operation's name also addresses it.
eng::Button* MakeButton(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                        float h, const std::string& operation, std::function<void()> action,
                        GameObject* parent = nullptr, Color color = eng::colors::white);
// A slider: a background bar with a fill image child (`name` + "Fill").
eng::Slider* MakeSlider(Engine& e, const std::string& name, Vec3 localPosition, float w, float h, float minValue,
                        float maxValue, Color background, Color fill, GameObject* parent = nullptr,
                        const std::string& backSprite = "ui_bar_bg", const std::string& fillSprite = "ui_bar_fill");

// A round close button at the corner of `panel` (addressed as <panel>/close); the caller
// binds what it does.
eng::Button* CloseButton(Engine& e, GameObject* panel, Vec3 localPosition);

// A pop each time `target` shows: from 0.6 to a little over full size and back to 1.
void PopIn(GameObject* target, float length = 0.35f);

// A press that clicks before it acts, for a button whose action makes no sound of its own.
// `Audio` is the scene's audio component (with PlayButton), looked up when pressed.
template <class Audio>
std::function<void()> Clicked(Engine& e, std::function<void()> action) {
    return [&e, action = std::move(action)] {
        if (auto* audio = e.FindObjectOfType<Audio>()) audio->PlayButton();
        if (action) action();
    };
}

// The top bar that every scene shares, left to right: a round button at the top left (back
// to the city; the city's goes to the main menu), the money, and the level with its
// experience bar.
eng::Button* CornerButton(Engine& e, const std::string& name, const std::string& operation,
                          std::function<void()> action, const std::string& icon, const std::string& iconName);
eng::Button* CityButton(Engine& e, const std::string& name, const std::string& operation, std::function<void()> action);
// Returns the amount's label, named `textName`; the panel and coin are drawn behind it.
eng::Text* MoneyDisplay(Engine& e, const std::string& textName, const std::string& amount);
struct LevelParts {
    eng::Text* level;  // on the star
    eng::Slider* bar;
    eng::Text* value;  // "gathered/needed" on the bar
};
LevelParts LevelDisplay(Engine& e);
// The same, filled from the save, for a scene where the level does not change.
void TopBarLevel(Engine& e);

eng::Collider2D* BoxCollider(GameObject* obj, float w, float h, bool rigidbody = false, Vec3 offset = {});
eng::Collider2D* CircleCollider(GameObject* obj, float radius, bool rigidbody = false, Vec3 offset = {});

// A world piece the player taps or picks up: a tap reaches it within a thumb's width of its
// centre, whatever the size of its shape (contacts with other pieces keep the shape).
eng::Collider2D* Tappable(eng::Collider2D* collider);

// Makes the object's sprite step through `frames`, `seconds` each, in a loop that starts by
// itself: the clip `clip` of an animator added to it.
void LoopFrames(GameObject* obj, const std::string& clip, const std::vector<std::string>& frames, float seconds);

eng::AudioSource* Source(Engine& e, const std::string& name, GameObject* parent = nullptr, float volume = 1);

// Colours of the scenes' palette that several scenes share.
namespace palette {
inline constexpr Color red = Color::Rgb(230, 57, 53);
inline constexpr Color yellow = Color::Rgb(247, 201, 40);
inline constexpr Color green = Color::Rgb(67, 190, 80);
inline constexpr Color orange = Color::Rgb(245, 140, 30);
inline constexpr Color white = Color::Rgb(255, 255, 255);
inline constexpr Color black = Color::Rgb(30, 24, 20);
inline constexpr Color brown = Color::Rgb(110, 66, 38);
inline constexpr Color cream = Color::Rgb(255, 246, 226);
inline constexpr Color shadow = Color::Rgb(0, 0, 0, 110);
inline constexpr Color outline = Color::Rgb(70, 40, 20);   // around white text on a picture
inline constexpr Color xpBlue = Color::Rgb(66, 165, 245);  // the experience bar
}  // namespace palette

}  // namespace kit

namespace scenes {
// The names every scene builder uses.
using eng::Color;
using eng::GameObject;
using eng::Vec3;
namespace pal = kit::palette;
}  // namespace scenes
