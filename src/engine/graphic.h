// Something drawn for an object: the base of images, sprites and labels.
#pragma once
#include "component.h"
#include "draw_list.h"

namespace eng {

class Graphic : public Component {
public:
    Color color = colors::white;
    int sortingOrder = 0;        // world objects: higher draws later
    bool raycastTarget = false;  // blocks and receives touches; buttons and modal panels set it
    bool overlay = false;        // drawn above every screen object too (a piece being dragged)
    // A touch target reaches at least this far on each side, in reference pixels, around a
    // picture drawn smaller (a thumb is wider than a small plus sign).
    float minTouchSide = 0;
    virtual void Draw(DrawList& out, const Engine::ScreenRect& r) const = 0;
    const Graphic* AsGraphic() const override { return this; }
};

}  // namespace eng
