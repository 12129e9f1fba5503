#include "frontend/fruit_marks.h"

#include <algorithm>
#include <cctype>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/ui/text.h"
#include "frontend/settings.h"

namespace marks {

namespace {

constexpr const char* kMarkName = "fruitMark";
// The mark sits on the picture's lower right, this share of the picture's shorter side wide.
constexpr float kMarkShare = 0.46f;

// The letter follows the picture: a bubble's icon changes with each order.
class FruitMark : public eng::Component {
public:
    eng::Image* picture = nullptr;
    eng::Text* label = nullptr;
    void Update(float) override {
        const auto fruit = picture ? FruitOf(picture->sprite) : std::nullopt;
        const std::string text = fruit ? std::string(1, static_cast<char>(std::toupper(Letter(*fruit)))) : "";
        if (label->text != text) label->text = text;
    }
};

void AddMark(eng::Engine& e, eng::GameObject* o, eng::Image* picture) {
    // A dark round badge on the picture's lower right, the letter white on it.
    auto* m = e.CreateObject(kMarkName, o->space, o);
    const float side = std::min(o->width, o->height) * kMarkShare;
    m->width = m->height = side;
    m->transform.SetLocalPosition({o->width / 2 - side * 0.45f, -o->height / 2 + side * 0.45f, 0});
    auto* badge = m->AddComponent<eng::Image>();
    badge->sprite = "mark_badge";
    badge->sortingOrder = picture->sortingOrder + 1;
    auto* letter = e.CreateObject("fruitMarkLetter", o->space, m);
    letter->width = letter->height = side;
    auto* t = letter->AddComponent<eng::Text>();
    t->color = eng::colors::white;
    t->bold = true;
    // World pictures are measured in units; a label's size is in pixels.
    t->fontSize = (o->space == eng::Space::World ? eng::kPixelsPerUnit : 1.f) * side * 0.72f;
    t->sortingOrder = picture->sortingOrder + 2;
    auto* f = m->AddComponent<FruitMark>();
    f->picture = picture;
    f->label = t;
    f->Update(0);
}

}  // namespace

char Letter(state::Fruit fruit) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(state::FruitName(fruit)[0])));
}

std::optional<state::Fruit> FruitOf(const std::string& sprite) {
    const size_t cut = sprite.rfind('_');
    if (cut == std::string::npos) return std::nullopt;
    std::string name = sprite.substr(cut + 1);
    if (name.empty()) return std::nullopt;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return state::FruitFromName(name);
}

void Apply(eng::Engine& e) {
    const bool on = settings::FruitMarks(e);
    bool any = false;
    for (eng::GameObject* o : e.objects())
        if (o->name == kMarkName) {
            o->SetActive(on);
            any = true;
        }
    if (any || !on) return;
    for (eng::GameObject* o : e.objects()) {
        if (o->destroyed() || o->name == kMarkName) continue;
        auto* img = o->GetComponent<eng::Image>();
        if (img && FruitOf(img->sprite)) AddMark(e, o, img);
    }
}

}  // namespace marks
