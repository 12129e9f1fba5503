/*
 * Runs a component's named operations, and passes delayed calls and routines to the engine, which
 * files them under this component as owner. The forms without a name pass null, which matches all
 * of the owner's entries. Delayed calls and routines need gameObject to be set, as engine() goes
 * through it.
 */
#include "component.h"

namespace eng {

bool Component::Call(const std::string& name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    // Copy: the operation may rebind itself or destroy this component's object.
    auto op = it->second;
    op();
    return true;
}

void Component::Invoke(const std::string& name, float seconds) { engine().ScheduleInvoke(this, name, seconds); }
void Component::CancelInvoke(const std::string& name) { engine().CancelInvokes(this, &name); }
void Component::CancelInvoke() { engine().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return engine().HasInvoke(this, name); }

void Component::StartCoroutine(const std::string& name, Routine routine) {
    engine().StartRoutine(this, name, std::move(routine));
}
void Component::StopCoroutine(const std::string& name) { engine().StopRoutines(this, &name); }
void Component::StopAllCoroutines() { engine().StopRoutines(this, nullptr); }

}  // namespace eng
