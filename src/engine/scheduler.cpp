/*
 * Runs named calls and coroutines when their time comes, both read from the shared Time. Schedule
 * queues a call and RunDueNow takes out and runs those due. Start runs a routine to its first
 * wait, NoteWait turns that wait into a deadline, and ResumeNow continues it from there. Stopping
 * only marks a routine dead; SweepStopped destroys it later, since a routine may stop itself while
 * running.
 */
#include "scheduler.h"

#include <algorithm>

#include "component.h"

namespace eng {

// ---------------------------------------------------------------- delayed calls

void Scheduler::Schedule(Component* c, const std::string& name, float seconds) {
    // A negative delay counts as zero.
    const double due = time_.time + std::max(0.f, seconds);
    invokes_.push_back({c, name, due, ++invokeSeq_});
    nextDue_ = std::min(nextDue_, due);
}

void Scheduler::Cancel(const Component* c, const std::string* name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.owner == c && (!name || p.name == *name); });
}

bool Scheduler::Has(const Component* c, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.owner == c && p.name == name; });
}

void Scheduler::RunDueNow() {
    // Only calls due now and scheduled before this pass run; new ones wait a frame.
    const double now = time_.time + 1e-9;
    std::vector<PendingInvoke> due;
    due.swap(dueScratch_);
    due.clear();
    double next = std::numeric_limits<double>::infinity();
    for (auto& p : invokes_) {
        if (p.due <= now)
            due.push_back(p);
        else
            next = std::min(next, p.due);
    }
    // Set before the calls run, because a call may schedule another and lower it again.
    nextDue_ = next;
    if (!due.empty()) {
        std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.due <= now; });
        // Equal times keep the order of scheduling: (due 2, seq 5), (due 1, seq 7), (due 2, seq 3)
        // run as 7, 3, 5.
        std::sort(due.begin(), due.end(),
                  [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        for (auto& p : due) {
            // An earlier call in this pass may have destroyed the object.
            if (p.owner->gameObject->destroyed()) continue;
            if (!p.owner->Call(p.name) && onUnknown) onUnknown(*p.owner, p.name);
        }
    }
    due.swap(dueScratch_);
}

// ---------------------------------------------------------------- routines

void Scheduler::NoteWait(RunningRoutine* r) {
    const RoutineWait& w = r->routine.wait();
    if (w.kind == WaitKind::Seconds)
        r->resumeAt = time_.time + w.seconds;
    else if (w.kind == WaitKind::SecondsRealtime)
        r->resumeAt = time_.unscaledTime + w.seconds;
}

void Scheduler::ResumeOne(RunningRoutine* r) {
    // Routines can nest, as when one starts another, so the outer one is put back afterwards.
    RunningRoutine* outer = running_;
    running_ = r;
    r->routine.Resume();
    running_ = outer;
}

void Scheduler::Start(Component* c, const std::string& name, Routine r) {
    if (!r || c->gameObject->destroyed() || !c->gameObject->activeInHierarchy()) return;
    auto entry = std::make_unique<RunningRoutine>();
    entry->owner = c;
    entry->name = name;
    entry->routine = std::move(r);
    entry->startFrame = time_.frameCount;
    // The routine may start others and make the list reallocate; the entry itself does not move.
    RunningRoutine* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Like the engines we imitate, a routine runs at once up to its first wait.
    ResumeOne(raw);
    if (raw->routine.done())
        raw->dead = true;
    else
        NoteWait(raw);
}

void Scheduler::Stop(const Component* c, const std::string* name) {
    for (auto& r : routines_)
        if (r->owner == c && (!name || r->name == *name)) r->dead = true;
}

void Scheduler::ResumeNow(WaitKind phase) {
    std::vector<RunningRoutine*> snapshot;
    snapshot.swap(routineScratch_);
    snapshot.clear();
    // Routines started during this pass are not in the snapshot and wait for a later one.
    for (auto& r : routines_) snapshot.push_back(r.get());
    for (RunningRoutine* r : snapshot) {
        if (r->dead) continue;
        const RoutineWait& w = r->routine.wait();
        bool ready = false;
        if (phase == WaitKind::EndOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (w.kind == WaitKind::NextFrame) {
            // A routine that yields in frame 7 continues in frame 8 at the earliest.
            ready = r->startFrame < time_.frameCount;
        } else if (w.kind == WaitKind::Seconds) {
            ready = time_.time + 1e-9 >= r->resumeAt;
        } else if (w.kind == WaitKind::SecondsRealtime) {
            ready = time_.unscaledTime + 1e-9 >= r->resumeAt;
        }
        if (!ready) continue;
        ResumeOne(r);
        r->startFrame = time_.frameCount;
        if (r->routine.done()) {
            r->dead = true;
            continue;
        }
        NoteWait(r);
    }
    // Inside a running routine the sweep is left out, as it could destroy that routine's own frame
    // or one an outer pass still points to.
    if (!running_) SweepStopped();
    snapshot.swap(routineScratch_);
}

void Scheduler::SweepStopped() {
    std::erase_if(routines_, [](auto& r) { return r->dead; });
}

void Scheduler::Clear() {
    // Destroys the frames at once, dead or not, so no routine may be running here.
    routines_.clear();
    invokes_.clear();
}

}  // namespace eng
