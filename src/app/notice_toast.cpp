#include "app/notice_toast.h"

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/text.h"

namespace pulpora {

namespace {
// Hides its object after a while of real time, whatever the game's time scale.
class HideAfter : public eng::Component {
public:
    explicit HideAfter(float seconds) : left_(seconds) {}
    void Update(float) override {
        left_ -= time().unscaledDeltaTime;
        if (left_ <= 0) engine().Destroy(gameObject);
    }

private:
    float left_;
};
}  // namespace

void ShowNoticeToast(eng::Engine& engine, const std::string& message, float seconds) {
    auto* box = engine.CreateObject("noticeToast", eng::Space::Screen);
    // A thin strip on the bottom edge: every scene keeps its money, level and buttons above it.
    box->transform.SetLocalPosition({960, 16, 0});
    box->width = 1500;
    box->height = 32;
    auto* back = box->AddComponent<eng::Image>();
    back->color = eng::Color::Rgb(20, 20, 24, 220);
    back->sortingOrder = 1000;
    auto* label = engine.CreateObject("noticeText", eng::Space::Screen, box);
    label->width = 1460;
    label->height = 32;
    auto* text = label->AddComponent<eng::Text>();
    text->text = message;
    text->fontSize = 26;
    text->bold = false;
    text->sortingOrder = 1001;
    box->AddComponent<HideAfter>(seconds);
    engine.DontDestroyOnLoad(box);
}

}  // namespace pulpora
