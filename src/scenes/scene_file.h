// A scene described by a JSON file under assets/scenes/: its objects (kind, name, place,
// size, sprite, text, colour), their children, the components they carry with the fields
// those components declare, and what each button and toggle does. The file is read and
// checked once; building it makes the same objects every time.
//
// {"kind": "repeat", "over": table, "where": formula, "objects": [...]} makes its objects once
// for each row of one of the game's tables (AddSceneTable) that `where` keeps, and
// {"kind": "repeat", "count": n, ...} n times. In the texts of those objects (names, sprites,
// texts, wiring, places) each {formula} is worked out with the row's fields and the index `i`
// (or the name "index" gives it; counting the rows taken, from 0); a text that is one formula
// takes its value, so "at": ["{-4 + 4*i}", 1.5] places by the index. A formula has numbers,
// 'texts', true and false, + - * / %, comparisons, ! && || and parentheses. An object inside a
// repeat is made only while its "when" formula holds. Repeats nest and see the outer rows. An
// object wires itself into a field elsewhere with "wireInto": ["Object.field"] and sets a text
// field there with "setInto": {"Object.field": text}.
//
// {"kind": "include", "file": "tutorials/farm"} takes in the objects of another scene file
// (beside this one or in a folder under it) at that place; its faults name it. An object
// placed "from" another (made before it) stands at its "at" from that one's place (in their
// parent's space when they share one, else in the world); "scale" is [x, y]. A list field
// takes a list of names in "wire" or "link". A sprite with "overlay": true is drawn over every
// screen object too (a mark over what the finger carries and the top bar); a label's "room":
// [w, h] is the free space around its box that a larger text may take.
//
// {"kind": "repeat", "rows": [{"name": "seed", "x": -2.75}, ...], ...} repeats over rows of its
// own; a repeat also stands in a list of components. Controls that stand in the world, in
// world units and drawn in their "order": "worldButton" (sprite, press, interactable),
// "worldLabel" (text, fontSize, color, outline) and "worldSlider" (range, fill; its fill is
// the child "<name>Fill"). A sprite's "pulse": [from, to, seconds] scales it to and fro for ever.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/engine.h"

namespace scenes {

// A scene file that cannot be read, parsed or built: "file:line: reason".
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The objects a build made, by their names in the file, for the part of a scene that is
// behaviour and stays in C++.
class BuiltObjects {
public:
    explicit BuiltObjects(std::string file) : file_(std::move(file)) {}
    // Room for that many names without growing.
    void Reserve(std::size_t objects);
    // Adds an object under its name; a name given twice names no object.
    void Add(const std::string& name, eng::GameObject* object);
    // The object of that name; null when there is none, and `several` is set when the name
    // was given twice.
    eng::GameObject* Find(std::string_view name, bool& several) const;
    // The object of that name; a name the file does not hold (or holds twice) is a fault.
    eng::GameObject* operator[](std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        return (*this)[name]->GetComponent<T>();
    }

private:
    // Open addressing in one array: a scene's hundreds of names cost no allocation each.
    struct Slot {
        std::string name;
        eng::GameObject* object = nullptr;  // null for a name given twice
        bool used = false;
    };
    std::size_t SlotOf(std::string_view name) const;  // where the name is, or the free slot it would take
    void Rehash(std::size_t slots);
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::string file_;
};

// A piece's own texts in the file, beside its kind and name: what differs between the
// scenes that share the piece.
class PieceArgs {
public:
    PieceArgs(std::string file, int line, std::map<std::string, std::string, std::less<>> texts)
        : file_(std::move(file)), line_(line), texts_(std::move(texts)) {}
    // The colour under the key ("#RRGGBB", "#RRGGBBAA" or a colour of the palette); a missing
    // or malformed one is a fault of the file.
    eng::Color Colour(std::string_view key) const;

private:
    std::string file_;
    int line_;
    std::map<std::string, std::string, std::less<>> texts_;
};

// What a scene's C++ makes where the file says {"kind": "piece", "name": ...}: its objects
// under `parent`, with the objects the file made before it at hand.
using Piece =
    std::function<void(eng::Engine&, eng::GameObject* parent, const BuiltObjects& before, const PieceArgs& args)>;
using Pieces = std::map<std::string, Piece, std::less<>>;

class SceneFile {
public:
    // Reads, parses and checks the file (kinds, properties, values), once; throws
    // SceneFileError.
    static SceneFile Read(const std::string& path);
    // The same from text in memory; `file` names it in errors.
    static SceneFile Parse(std::string_view text, const std::string& file);

    SceneFile(SceneFile&&) noexcept;
    SceneFile& operator=(SceneFile&&) noexcept;
    ~SceneFile();

    // Makes the scene's objects in the engine, in file order; throws SceneFileError for an
    // unknown component type, field, object, operation or piece, or a value of the wrong type.
    BuiltObjects Build(eng::Engine& engine, const Pieces& pieces = {}) const;
    const std::string& file() const;

private:
    struct Document;
    explicit SceneFile(std::unique_ptr<Document> doc);
    std::unique_ptr<Document> doc_;
};

// A table of the game that a scene file repeats objects over ({"kind": "repeat", "over": name}):
// its rows, each a list of named values (a number, a yes or no, a text). The rows are asked
// for when a scene is built, so a changed table shows from the next build.
using RowValue = std::variant<double, bool, std::string>;
struct TableRow {
    std::vector<std::pair<std::string, RowValue>> fields;
    bool operator==(const TableRow&) const = default;
};
// A table keeps its rows and hands out the same ones until it changes.
using SceneTable = std::function<const std::vector<TableRow>&()>;
// The game's tables (scene_tables.cpp) and any added here, by name; adding a name again
// replaces its table.
void AddSceneTable(const std::string& name, SceneTable rows);

// The scene file of that name (without ".json") in the folder set by SetSceneFolder, read
// the first time it is asked for and kept.
const SceneFile& SceneFileNamed(const std::string& name);
void SetSceneFolder(const std::string& folder);

}  // namespace scenes
