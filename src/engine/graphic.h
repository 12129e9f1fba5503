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
    virtual void Draw(DrawList& out, const Engine::ScreenRect& r) const = 0;
    const Graphic* AsGraphic() const override { return this; }
};

}  // namespace eng
