// What a component says about itself, once: the operations a button, a delayed call or the
// scene reaches by name, the fields a scene wires by name, and the sound clips it plays,
// each clip named after its own field until the scene names another.
//
//     class Basket : public eng::Component {
//     public:
//         eng::Text* countText = nullptr;
//         std::string pop;
//         void Empty();
//         PULPORA_OPERATIONS(Basket, Empty)
//         PULPORA_FIELDS(Basket, countText)
//         PULPORA_CLIPS(Basket, pop)
//     };
//
// Put the declarations after the members they name: a clip takes its name when the
// object is made, so its string must already be there. A class that derives from a
// declaring class declares only what it adds; both tables answer.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "object.h"

namespace eng {

class Component;

struct DeclaredOperation {
    std::string_view name;
    void (*run)(Component&);
};

// What a field is set to: an object (a pointer field takes it, or its component of the
// field's type), a component, a text, a colour, a list of texts, a number or a yes or no.
// With an index, the element of a fixed list of objects at that index.
struct FieldValue {
    GameObject* object = nullptr;
    Component* component = nullptr;
    const std::string* text = nullptr;
    const Color* color = nullptr;
    const std::vector<std::string>* list = nullptr;
    const double* number = nullptr;
    const bool* flag = nullptr;
    int index = -1;
    bool IsObject() const { return !text && !color && !list && !number && !flag; }
};

// Sets the field; false when the value is of another type.
struct DeclaredField {
    std::string_view name;
    bool (*set)(Component& owner, const FieldValue& value);
};

struct DeclaredClip {
    std::string_view name;
    std::string& (*clip)(Component&);
};

// One component type's declarations; a component lists those of its class and its bases.
struct Declaration {
    std::span<const DeclaredOperation> operations;
    std::span<const DeclaredField> fields;
    std::span<const DeclaredClip> clips;
};

const DeclaredOperation* FindIn(std::span<const DeclaredOperation> table, std::string_view name);
const DeclaredField* FindIn(std::span<const DeclaredField> table, std::string_view name);
const DeclaredClip* FindIn(std::span<const DeclaredClip> table, std::string_view name);

namespace declare {

// A plain value field takes a value of its own type only, and no index.
template <class T>
bool SetPlain(T& field, const T* value, const FieldValue& v) {
    if (!value || v.index >= 0) return false;
    field = *value;
    return true;
}
inline bool SetField(std::string& field, const FieldValue& v) { return SetPlain(field, v.text, v); }
inline bool SetField(Color& field, const FieldValue& v) { return SetPlain(field, v.color, v); }
inline bool SetField(std::vector<std::string>& field, const FieldValue& v) { return SetPlain(field, v.list, v); }
inline bool SetField(bool& field, const FieldValue& v) { return SetPlain(field, v.flag, v); }
inline bool SetField(float& field, const FieldValue& v) {
    if (!v.number || v.index >= 0) return false;
    field = static_cast<float>(*v.number);
    return true;
}
// A whole number only.
inline bool SetField(int& field, const FieldValue& v) {
    if (!v.number || v.index >= 0 || *v.number != static_cast<double>(static_cast<int>(*v.number))) return false;
    field = static_cast<int>(*v.number);
    return true;
}
// A fixed number of texts takes a list of exactly that many.
template <std::size_t N>
bool SetField(std::array<std::string, N>& field, const FieldValue& v) {
    if (!v.list || v.list->size() != N || v.index >= 0) return false;
    std::copy(v.list->begin(), v.list->end(), field.begin());
    return true;
}

template <class T>
bool SetField(T*& field, const FieldValue& v) {
    if (!v.IsObject() || v.index >= 0) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
        field = v.object;
        return true;
    } else {
        T* value = dynamic_cast<T*>(v.component);
        if (!value && v.object) value = v.object->GetComponent<T>();
        if (!value && (v.object || v.component)) return false;
        field = value;
        return true;
    }
}

// A list of objects or components takes each one it is given, in turn.
template <class T>
bool SetField(std::vector<T*>& field, const FieldValue& v) {
    T* one = nullptr;
    if (!SetField(one, v)) return false;
    if (one) field.push_back(one);
    return true;
}

// A fixed list of objects takes one at an index.
template <class T, std::size_t N>
bool SetField(std::array<T*, N>& field, const FieldValue& v) {
    if (v.index < 0 || static_cast<std::size_t>(v.index) >= N) return false;
    FieldValue one = v;
    one.index = -1;
    return SetField(field[static_cast<std::size_t>(v.index)], one);
}

// Adds a declaration (one that lives as long as the program) to the component while it is
// being made, and names its clips.
struct Registrar {
    Registrar(Component* owner, const Declaration& declaration);
};

}  // namespace declare
}  // namespace eng

// A list macro over up to 256 names.
#define PULPORA_PARENS ()
#define PULPORA_EXPAND(...) PULPORA_EXPAND3(PULPORA_EXPAND3(PULPORA_EXPAND3(PULPORA_EXPAND3(__VA_ARGS__))))
#define PULPORA_EXPAND3(...) PULPORA_EXPAND2(PULPORA_EXPAND2(PULPORA_EXPAND2(PULPORA_EXPAND2(__VA_ARGS__))))
#define PULPORA_EXPAND2(...) PULPORA_EXPAND1(PULPORA_EXPAND1(PULPORA_EXPAND1(PULPORA_EXPAND1(__VA_ARGS__))))
#define PULPORA_EXPAND1(...) __VA_ARGS__
#define PULPORA_FOR_EACH(macro, Class, ...) __VA_OPT__(PULPORA_EXPAND(PULPORA_FOR_EACH_STEP(macro, Class, __VA_ARGS__)))
#define PULPORA_FOR_EACH_STEP(macro, Class, first, ...) \
    macro(Class, first) __VA_OPT__(PULPORA_FOR_EACH_AGAIN PULPORA_PARENS(macro, Class, __VA_ARGS__))
#define PULPORA_FOR_EACH_AGAIN() PULPORA_FOR_EACH_STEP

// A member's name cannot be parenthesised after `.`: the macros below paste it bare.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PULPORA_OPERATION_ENTRY(Class, member) \
    ::eng::DeclaredOperation{#member, [](::eng::Component& c) { static_cast<Class&>(c).member(); }},
#define PULPORA_FIELD_ENTRY(Class, member)                                                      \
    ::eng::DeclaredField{#member, [](::eng::Component& c, const ::eng::FieldValue& v) {         \
                             return ::eng::declare::SetField(static_cast<Class&>(c).member, v); \
                         }},
#define PULPORA_CLIP_ENTRY(Class, member) \
    ::eng::DeclaredClip{#member, [](::eng::Component& c) -> std::string& { return static_cast<Class&>(c).member; }},

// NOLINTEND(bugprone-macro-parentheses)

// One table of a class's declarations and the member that adds it to each component.
#define PULPORA_DECLARATION_TABLE(Class, Entry, entry, list, slot, ...)                    \
    static std::span<const ::eng::Entry> list() {                                          \
        static const ::eng::Entry table[] = {PULPORA_FOR_EACH(entry, Class, __VA_ARGS__)}; \
        return table;                                                                      \
    }                                                                                      \
    static const ::eng::Declaration& list##Declaration() {                                 \
        static const ::eng::Declaration d = [] {                                           \
            ::eng::Declaration all;                                                        \
            all.slot = list();                                                             \
            return all;                                                                    \
        }();                                                                               \
        return d;                                                                          \
    }                                                                                      \
    [[no_unique_address]] ::eng::declare::Registrar list##Registrar_{this, list##Declaration()};

// The operations: public member functions taking nothing.
#define PULPORA_OPERATIONS(Class, ...)                                                                           \
    PULPORA_DECLARATION_TABLE(Class, DeclaredOperation, PULPORA_OPERATION_ENTRY, DeclaredOperations, operations, \
                              __VA_ARGS__)
// The fields a scene wires or sets: pointers to objects or to components, and texts.
#define PULPORA_FIELDS(Class, ...) \
    PULPORA_DECLARATION_TABLE(Class, DeclaredField, PULPORA_FIELD_ENTRY, DeclaredFields, fields, __VA_ARGS__)
// The sound clips: text fields that start as their own names.
#define PULPORA_CLIPS(Class, ...) \
    PULPORA_DECLARATION_TABLE(Class, DeclaredClip, PULPORA_CLIP_ENTRY, DeclaredClips, clips, __VA_ARGS__)
