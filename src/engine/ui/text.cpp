/*
 * Turns a label into one text draw command, sized by the object's vertical world scale and the
 * engine's textScale; an empty label draws nothing.
 */
#include "text.h"

#include <algorithm>

namespace eng {

void Text::Draw(DrawList& out, const Engine::ScreenRect& r) const {
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.cx = r.cx;
    cmd.cy = r.cy;
    cmd.w = r.w;
    cmd.h = r.h;
    cmd.color = color;
    cmd.text = text;
    if (!fitText.empty() && fitText.size() > text.size() && fitText.compare(0, text.size(), text) == 0)
        cmd.fitText = fitText;
    float scale = std::abs(gameObject->transform.lossyScale().y);
    const float textScale = gameObject->engine()->textScale;
    cmd.fontSize = fontSize * scale * textScale;
    if (textScale > 1) {
        // With scale 1, r.w 200, textScale 1.5 and roomW 60, the growth is min(60, 100) = 60, so a
        // left-aligned box moves its centre 30 to the right.
        const float growW = std::min(roomW * scale, r.w * (textScale - 1));
        cmd.w += growW;
        cmd.h += std::min(roomH * scale, r.h * (textScale - 1));
        // An aligned text keeps the edge it is aligned to.
        if (align == TextAlign::Left) cmd.cx += growW / 2;
        if (align == TextAlign::Right) cmd.cx -= growW / 2;
    }
    cmd.bold = bold;
    cmd.align = align;
    cmd.outline = outline;
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
