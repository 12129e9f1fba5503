// A text label filling the object's box.
#pragma once
#include <string>

#include "../graphic.h"

namespace eng {

class Text : public Graphic {
public:
    std::string text;
    // The whole text this label is typing out: while `text` is a beginning of it, the text is
    // sized and broken into lines as the whole will be, so nothing jumps when it is done.
    std::string fitText;
    float fontSize = 40;  // reference pixels (world text: scaled with the camera)
    bool bold = true;
    TextAlign align = TextAlign::Center;
    Color outline = colors::clear;
    // Free space around the box (reference pixels, in width and height) that a larger text may
    // take, up to its own growth: a centred text grows on both sides, an aligned one away from its edge.
    float roomW = 0, roomH = 0;
    void Draw(DrawList& out, const Engine::ScreenRect& r) const override;
};

}  // namespace eng
