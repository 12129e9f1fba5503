// A picture or a plain rectangle filling the object's box; on screen or in the world.
#pragma once
#include <string>

#include "graphic.h"

namespace eng {

class Image : public Graphic {
public:
    Image() { raycastTarget = true; }
    std::string sprite;    // empty: a plain rectangle in `color`
    float fillAmount = 1;  // horizontal fill from the left, 0..1
    bool flipX = false;
    void Draw(DrawList& out, const Engine::ScreenRect& r) const override;
};

// A world picture; the same as an image but it does not catch touches.
class SpriteRenderer : public Image {
public:
    SpriteRenderer() { raycastTarget = false; }
};

}  // namespace eng
