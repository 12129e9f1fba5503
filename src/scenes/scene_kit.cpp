/*
 * Builds the recurring objects of a scene in code (sprites, labels, panels, buttons, sliders, the
 * top bar, colliders, looping animations) and connects components by field name. The builders
 * stack on one another: a node is made first, a component is put on it, and larger controls are
 * put together from the smaller ones under a common parent. They mostly return the new component,
 * so a caller can go on adjusting it or reach its object through gameObject. Wiring goes through
 * the fields a component declares, and a name or value that does not fit is reported as
 * std::logic_error. Wiring also gives the target object the field's name as an alias, which ties
 * the two halves together.
 */
#include "scene_kit.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "city/level.h"
#include "engine/animator.h"

namespace kit {

// Does nothing for a null object, an empty name or a name the object already answers to, so wiring
// the same pair twice adds no second alias.
void Alias(GameObject* obj, const std::string& name) {
    if (!obj || name.empty() || obj->HasName(name)) return;
    obj->aliases.push_back(name);
}

namespace {
// "field", or "field[i]" for the element at index i of a fixed list of objects.
void WireDeclared(eng::Component* owner, std::string_view field, GameObject* object, eng::Component* component,
                  bool names = true) {
    eng::FieldValue value{object, component};
    std::string_view name = field;
    // "slots[2]" splits into the name "slots" and the digits "2": the bracket is at 5 and the
    // length is 8, so 8 - 5 - 2 = 1 character is taken. A field that does not end in "]" is looked
    // up whole, as a plain name.
    if (const std::size_t open = field.find('['); open != std::string_view::npos && field.back() == ']') {
        name = field.substr(0, open);
        const std::string_view digits = field.substr(open + 1, field.size() - open - 2);
        int index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The digits have to be used up to the last one: "[]", "[2x]", "[-1]" and a number too
        // large for an int all end here.
        if (ec != std::errc() || end != digits.data() + digits.size() || index < 0)
            throw std::logic_error("\"" + std::string(field) + "\" has no index of a list");
        value.index = index;
    }
    // A missing owner takes the same path as an undeclared field, so both end in an exception that
    // says which it was.
    const eng::DeclaredField* declared = owner ? owner->FindField(name) : nullptr;
    if (!declared)
        throw std::logic_error("no field \"" + std::string(name) + "\" is declared on " +
                               (owner ? owner->gameObject->name : std::string("a missing component")));
    // The field's own setter decides whether the value fits. The index is still at its default
    // unless brackets were given, which is how the message knows whether to mention it.
    if (!declared->set(*owner, value))
        throw std::logic_error("field \"" + std::string(field) + "\" of " + owner->gameObject->name +
                               " takes another type of value" + (value.index >= 0 ? " or index" : ""));
    // Done last, so a refused value leaves no alias behind. The alias is the bare field name
    // without its index, so the elements of one list share it.
    if (names) Alias(component ? component->gameObject : object, std::string(name));
}
}  // namespace

void Wire(eng::Component* owner, std::string_view field, GameObject* object) {
    WireDeclared(owner, field, object, nullptr);
}

// Sets the field as Wire does but leaves the object's names alone, for a target that should not
// become findable under the field's name.
void Link(eng::Component* owner, std::string_view field, GameObject* object) {
    WireDeclared(owner, field, object, nullptr, false);
}

// Passes the component together with its object; a null component sends null for both, and the
// field's setter decides whether to take that.
void WireComponent(eng::Component* owner, std::string_view field, eng::Component* value) {
    WireDeclared(owner, field, value ? value->gameObject : nullptr, value);
}

// Unlike Wire, this needs an owner that is not null. It throws both when no such field exists and
// when the declared field refuses a text.
void Set(eng::Component* owner, std::string_view field, const std::string& text) {
    if (!SetValue(owner, field, {.text = &text}))
        throw std::logic_error("no text field \"" + std::string(field) + "\" is declared on " +
                               owner->gameObject->name);
}

// Reports failure by its result instead of throwing. A declared field wins over a clip of the same
// name, and if it refuses the value the clip is not tried.
bool SetValue(eng::Component* owner, std::string_view field, const eng::FieldValue& value) {
    if (const eng::DeclaredField* declared = owner->FindField(field)) return declared->set(*owner, value);
    if (std::string* clip = owner->FindClip(field); clip && value.text) {
        *clip = *value.text;
        return true;
    }
    return false;
}

eng::Camera* MainCamera(Engine& e, Vec3 position, Color background) {
    auto* o = e.CreateObject("MainCamera", eng::Space::World);
    o->transform.SetPosition(position);
    auto* cam = o->AddComponent<eng::Camera>();
    cam->backgroundColor = background;
    return cam;
}

// The position is local, so with a parent it is an offset from that parent.
GameObject* Node(Engine& e, const std::string& name, Vec3 localPosition, GameObject* parent) {
    auto* o = e.CreateObject(name, eng::Space::World, parent);
    o->transform.SetLocalPosition(localPosition);
    return o;
}

namespace {
GameObject* SizedNode(Engine& e, const std::string& name, Vec3 localPosition, float w, float h, GameObject* parent) {
    auto* o = Node(e, name, localPosition, parent);
    o->width = w;
    o->height = h;
    return o;
}
}  // namespace

eng::SpriteRenderer* Sprite(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                            float h, int order, GameObject* parent) {
    auto* o = SizedNode(e, name, localPosition, w, h, parent);
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

eng::Text* WorldLabel(Engine& e, const std::string& name, const std::string& text, Vec3 localPosition, float w, float h,
                      float fontSize, Color color, int order, GameObject* parent) {
    auto* o = SizedNode(e, name, localPosition, w, h, parent);
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->sortingOrder = order;
    return t;
}

// The screen-space counterpart of SizedNode.
GameObject* ScreenNode(Engine& e, const std::string& name, Vec3 localPosition, float w, float h, GameObject* parent) {
    auto* o = e.CreateObject(name, eng::Space::Screen, parent);
    o->transform.SetLocalPosition(localPosition);
    o->width = w;
    o->height = h;
    return o;
}

eng::Image* Panel(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w, float h,
                  GameObject* parent, Color color) {
    auto* o = ScreenNode(e, name, localPosition, w, h, parent);
    auto* img = o->AddComponent<eng::Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

eng::Image* BlockingPanel(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                          float h, GameObject* parent, Color color) {
    auto* img = Panel(e, name, sprite, localPosition, w, h, parent, color);
    img->raycastTarget = true;
    return img;
}

// The icon is a child of the button and moves with it. No operation is bound here, unlike in
// MakeButton, so the caller has to do that.
eng::Button* CloseButton(Engine& e, GameObject* panel, Vec3 localPosition) {
    auto* b = Control<eng::Button>(Panel(e, "close", "ui_button_round", localPosition, 96, 96, panel));
    Panel(e, "closeIcon", "icon_close", {}, 58, 58, b->gameObject);
    return b;
}

void PopIn(GameObject* target, float length) {
    auto* anim = target->AddComponent<eng::Animator>();
    eng::AnimClip clip;
    clip.length = length;
    eng::AnimTrack scale;
    scale.target = target;
    scale.property = eng::AnimTrack::Property::Scale;
    // With a length of 0.5 the target starts at 0.6 of full size, overshoots to 1.08 at 0.35 s and
    // settles at 1 at 0.5 s. The keys are absolute scales, so a target with a scale of its own
    // ends at 1 too.
    scale.keys = {{0, {0.6f, 0.6f, 1}}, {length * 0.7f, {1.08f, 1.08f, 1}}, {length, {1, 1, 1}}};
    // The track is copied into the clip and the clip into the animator, so each has to be complete
    // before it is handed on.
    clip.tracks.push_back(scale);
    anim->clips["pop"] = clip;
    anim->defaultClip = "pop";
}

eng::Text* Label(Engine& e, const std::string& name, const std::string& text, Vec3 localPosition, float w, float h,
                 float fontSize, Color color, GameObject* parent, eng::TextAlign align) {
    auto* o = ScreenNode(e, name, localPosition, w, h, parent);
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    return t;
}

eng::Button* MakeButton(Engine& e, const std::string& name, const std::string& sprite, Vec3 localPosition, float w,
                        float h, const std::string& operation, std::function<void()> action, GameObject* parent,
                        Color color) {
    auto* b = Control<eng::Button>(Panel(e, name, sprite, localPosition, w, h, parent, color));
    b->BindAction(operation, std::move(action));
    // Lets the button be found by its operation as well as by its object name.
    Alias(b->gameObject, operation);
    return b;
}

eng::Slider* MakeSlider(Engine& e, const std::string& name, Vec3 localPosition, float w, float h, float minValue,
                        float maxValue, Color background, Color fill, GameObject* parent, const std::string& backSprite,
                        const std::string& fillSprite) {
    auto* back = Panel(e, name, backSprite, localPosition, w, h, parent, background);
    // The fill is a child with the same size and centre as the background, named after it:
    // "levelBar" gets "levelBarFill".
    auto* fillImg = Panel(e, name + "Fill", fillSprite, {0, 0, 0}, w, h, back->gameObject, fill);
    auto* s = back->gameObject->AddComponent<eng::Slider>();
    s->fill = fillImg;
    // The range goes in before the value, so the slider starts at the minimum of its new range.
    s->SetRange(minValue, maxValue);
    s->SetValue(minValue);
    return s;
}

namespace {
// The shared height of the corner button, money display, level star and level bar; changing it
// moves the whole row.
constexpr float kTopBarY = 990;
}  // namespace

eng::Button* CornerButton(Engine& e, const std::string& name, const std::string& operation,
                          std::function<void()> action, const std::string& icon, const std::string& iconName) {
    auto* b = MakeButton(e, name, "ui_button_round", {90, kTopBarY}, 132, 132, operation, std::move(action));
    Panel(e, iconName, icon, {0, 4}, 92, 92, b->gameObject);
    return b;
}

eng::Button* CityButton(Engine& e, const std::string& name, const std::string& operation,
                        std::function<void()> action) {
    return CornerButton(e, name, operation, std::move(action), "icon_city", "cityIcon");
}

// Inside the 290 wide panel the icon covers -141 to -69 and the text box -65 to 125, so a wider
// box would run into the coin. The returned text is what the caller updates.
eng::Text* MoneyDisplay(Engine& e, const std::string& textName, const std::string& amount) {
    auto* pill = Panel(e, "moneyPanel", "ui_panel", {345, kTopBarY}, 290, 100);
    Panel(e, "moneyIcon", "icon_coin", {-105, 0}, 72, 72, pill->gameObject);
    auto* t = Label(e, textName, amount, {30, 0}, 190, 80, 54, palette::white, pill->gameObject);
    t->outline = palette::outline;
    return t;
}

// The starting texts "1" and "0/30" agree with the slider's range of 0 to 30; whoever changes the
// range has to change valueText as well, since nothing here links them.
LevelParts LevelDisplay(Engine& e) {
    auto* star = Panel(e, "levelStar", "level_star", {560, kTopBarY}, 104, 104);
    auto* level = Label(e, "levelText", "1", {0, -5}, 90, 60, 42, palette::white, star->gameObject);
    level->outline = palette::outline;
    auto* bar = MakeSlider(e, "levelBar", {790, kTopBarY}, 320, 46, 0, 30, palette::white, palette::xpBlue);
    // Taller than the bar, so the outlined figures keep their size.
    auto* value = Label(e, "valueText", "0/30", {}, 300, 56, 34, palette::white, bar->gameObject);
    value->outline = palette::outline;
    return {level, bar, value};
}

void TopBarLevel(Engine& e) {
    // The badge sits on a world object of its own, apart from the screen widgets it points to; its
    // three pointers are filled before this returns.
    auto* badge = e.CreateObject("LevelBadge", eng::Space::World)->AddComponent<LevelBadge>();
    const LevelParts shown = LevelDisplay(e);
    badge->levelText = shown.level;
    badge->_slider = shown.bar;
    badge->valueText = shown.value;
}

// The size is the collider's own and is not taken from the object's width and height, so a resized
// object needs its collider changed separately.
eng::Collider2D* BoxCollider(GameObject* obj, float w, float h, bool rigidbody, Vec3 offset) {
    auto* c = obj->AddComponent<eng::Collider2D>();
    c->shape = eng::Collider2D::Shape::Box;
    c->width = w;
    c->height = h;
    c->rigidbody = rigidbody;
    c->offset = offset;
    return c;
}

eng::Collider2D* CircleCollider(GameObject* obj, float radius, bool rigidbody, Vec3 offset) {
    auto* c = obj->AddComponent<eng::Collider2D>();
    c->shape = eng::Collider2D::Shape::Circle;
    c->radius = radius;
    c->rigidbody = rigidbody;
    c->offset = offset;
    return c;
}

// Dividing by the pixels per unit turns the minimum touch size into world units. The same collider
// comes back, so the call can wrap BoxCollider or CircleCollider.
eng::Collider2D* Tappable(eng::Collider2D* collider) {
    collider->minTouchSide = kMinTouch / eng::kPixelsPerUnit;
    return collider;
}

void LoopFrames(GameObject* obj, const std::string& clip, const std::vector<std::string>& frames, float seconds) {
    auto* animator = obj->AddComponent<eng::Animator>();
    eng::AnimClip loop;
    // Four frames of 0.1 s give a length of 0.4 with keys at 0, 0.1, 0.2 and 0.3, so the last
    // frame is also shown for its full 0.1 s before the loop starts again.
    loop.length = static_cast<float>(frames.size()) * seconds;
    loop.loop = true;
    eng::AnimTrack steps{obj, eng::AnimTrack::Property::Sprite, {}};
    for (std::size_t i = 0; i < frames.size(); ++i)
        steps.keys.push_back({.t = static_cast<float>(i) * seconds, .sprite = frames[i]});
    loop.tracks.push_back(steps);
    animator->clips[clip] = loop;
    animator->defaultClip = clip;
}

// Only the volume is set here; choosing and playing a sound is left to the caller.
eng::AudioSource* Source(Engine& e, const std::string& name, GameObject* parent, float volume) {
    auto* o = e.CreateObject(name, eng::Space::World, parent);
    auto* s = o->AddComponent<eng::AudioSource>();
    s->SetVolume(volume);
    return s;
}

}  // namespace kit
