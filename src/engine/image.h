// A picture or a plain rectangle filling the object's box; on screen or in the world. Like
// every graphic it lets touches through unless it sets raycastTarget.
#pragma once
#include <string>

#include "graphic.h"

namespace eng {

class Image : public Graphic {
public:
    std::string sprite;    // empty: a plain rectangle in `color`
    float fillAmount = 1;  // horizontal fill from the left, 0..1
    bool flipX = false;
    void Draw(DrawList& out, const Engine::ScreenRect& r) const override;
};

// A world picture.
class SpriteRenderer : public Image {};

}  // namespace eng
