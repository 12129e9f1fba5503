// Play without a pointer: a ring of focus moved by keys over the controls and pieces a
// touch can reach, and presses and drags made of the same touches a finger makes, so a key
// never does what a tap could not.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "../draw_list.h"
#include "../math.h"

namespace eng {

class Engine;
class GameObject;

enum class Key { Next, Previous, Up, Down, Left, Right, Press, Escape, Character };

struct KeyStroke {
    Key key;
    char character = 0;  // for Key::Character: a lower-case letter or a digit
};

class FocusRing {
public:
    // Queued; played at the start of a frame, one after the other's touches are over.
    void KeyDown(KeyStroke key);
    void KeyDown(Key key) { KeyDown(KeyStroke{key}); }

    // Called by the engine at the start of each frame, before the touch is read.
    void BeforeFrame(Engine& e);
    // Draws the ring (and the held piece's) once a key has been used.
    void Draw(const Engine& e, DrawList& out) const;

    // What a player can focus now, in reading order: rows from the top, left to right.
    std::vector<GameObject*> Targets(const Engine& e) const;
    GameObject* focused(const Engine& e) const { return Live(e, focused_); }
    GameObject* held(const Engine& e) const { return Live(e, held_); }
    bool shown() const { return shown_; }
    // No key or touch of the ring's is waiting to be played.
    bool idle() const { return keys_.empty() && touches_.empty(); }

private:
    struct TouchStep {
        enum class Kind { Down, Move, Up, Rest } kind;
        Vec3 at;
    };
    static GameObject* Live(const Engine& e, long serial);
    void Handle(Engine& e, const KeyStroke& key);
    void Move(Engine& e, int step);
    void MoveTowards(Engine& e, float dx, float dy);
    void Press(Engine& e, GameObject* target);
    void Tap(const Engine& e, const GameObject* target);
    void DragTo(const Engine& e, const GameObject* from, const GameObject* to);
    void Focus(const GameObject* o);

    std::deque<KeyStroke> keys_;
    std::deque<TouchStep> touches_;
    long focused_ = 0, held_ = 0;  // object serials: a scene change leaves nothing dangling
    bool shown_ = false;
    bool ours_ = false;  // the touch now down is one the ring made
    int scene_ = -1;
};

}  // namespace eng
