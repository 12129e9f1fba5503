// What a frame draws, in canvas reference pixels (origin bottom left, y up).
#pragma once
#include <string>
#include <vector>

#include "math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    enum class Kind { Sprite, Rect, Text };
    Kind kind = Kind::Rect;
    float cx = 0, cy = 0, w = 0, h = 0;  // centre and size
    float rotation = 0;                  // degrees, counter-clockwise
    Color color;
    std::string sprite;  // Sprite
    float fill = 1;      // Sprite/Rect: visible fraction from the left
    bool flipX = false;
    std::string text;  // Text
    // Text: the whole text the label will hold when `text` is a beginning of it (a text
    // being typed out), so its size and line breaks stay as it grows; else empty.
    std::string fitText;
    float fontSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    Color outline = colors::clear;  // Text: outline colour, clear for none
};

class DrawList {
public:
    Color background = colors::black;
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace eng
