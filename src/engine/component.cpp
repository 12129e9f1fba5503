/*
 * Finds a component's operations, fields and clips by name, and hands its delayed calls and
 * routines to the engine. Declarations gather in a list while the object is being constructed, and
 * each lookup walks that list.
 */
#include "component.h"

namespace eng {

namespace {
// The member pointer passed as table selects which of a declaration's three spans is searched.
template <class Entry, class Table>
const Entry* FindDeclared(const std::vector<const Declaration*>& declarations, std::string_view name, Table table) {
    // Base classes register before derived ones, so going backwards lets a derived class's entry
    // win over a base entry of the same name.
    for (auto it = declarations.rbegin(); it != declarations.rend(); ++it)
        if (const Entry* e = FindIn((*it)->*table, name)) return e;
    return nullptr;
}
template <class Entry>
const Entry* FindByName(std::span<const Entry> table, std::string_view name) {
    for (const Entry& e : table)
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

const DeclaredOperation* FindIn(std::span<const DeclaredOperation> table, std::string_view name) {
    return FindByName(table, name);
}
const DeclaredField* FindIn(std::span<const DeclaredField> table, std::string_view name) {
    return FindByName(table, name);
}
const DeclaredClip* FindIn(std::span<const DeclaredClip> table, std::string_view name) {
    return FindByName(table, name);
}

namespace declare {
Registrar::Registrar(Component* owner, const Declaration& declaration) {
    // Only the address is kept, so the declaration must outlive the component.
    owner->declarations_.push_back(&declaration);
    for (const DeclaredClip& clip : declaration.clips) clip.clip(*owner) = std::string(clip.name);
}
}  // namespace declare

bool Component::HasOperation(const std::string& name) const {
    return operations_.count(name) != 0 ||
           FindDeclared<DeclaredOperation>(declarations_, name, &Declaration::operations) != nullptr;
}

// Operations added with Bind are looked up first, so one hides a declared operation of the same
// name.
bool Component::Call(const std::string& name) {
    if (auto it = operations_.find(name); it != operations_.end()) {
        // Copy: the operation may rebind itself or destroy this component's object.
        auto op = it->second;
        op();
        return true;
    }
    // No copy is needed here: the entry lies in a static table, not in the component.
    const auto* declared = FindDeclared<DeclaredOperation>(declarations_, name, &Declaration::operations);
    if (!declared) return false;
    declared->run(*this);
    return true;
}

const DeclaredField* Component::FindField(std::string_view name) const {
    return FindDeclared<DeclaredField>(declarations_, name, &Declaration::fields);
}

std::string* Component::FindClip(std::string_view name) {
    const auto* clip = FindDeclared<DeclaredClip>(declarations_, name, &Declaration::clips);
    return clip ? &clip->clip(*this) : nullptr;
}

void Component::Invoke(const std::string& name, float seconds) { engine().ScheduleInvoke(this, name, seconds); }
// A pointer to the name limits the cancel to that name; the null in the overload below covers all
// of this component's calls.
void Component::CancelInvoke(const std::string& name) { engine().CancelInvokes(this, &name); }
void Component::CancelInvoke() { engine().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return engine().HasInvoke(this, name); }

void Component::StartCoroutine(const std::string& name, Routine routine) {
    engine().StartRoutine(this, name, std::move(routine));
}
void Component::StopCoroutine(const std::string& name) { engine().StopRoutines(this, &name); }
void Component::StopAllCoroutines() { engine().StopRoutines(this, nullptr); }

}  // namespace eng
