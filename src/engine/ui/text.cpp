#include "text.h"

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
    cmd.fontSize = fontSize * scale * gameObject->engine()->textScale;
    cmd.bold = bold;
    cmd.align = align;
    cmd.outline = outline;
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
