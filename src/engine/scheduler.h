// Delayed calls of named operations on game time, and routines that wait for the next
// frame, the end of the frame or some seconds. Both belong to their component and end with
// it.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "routine.h"
#include "time.h"

namespace eng {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- delayed calls ---
    void Schedule(Component* c, const std::string& name, float seconds);
    void Cancel(const Component* c, const std::string* name);  // all of them without a name
    bool Has(const Component* c, const std::string& name) const;
    // Hears of a delayed call whose component has no operation of that name.
    std::function<void(const Component&, const std::string&)> onUnknown;
    // Runs the calls due now, in the order they fall due.
    void RunDue() {
        if (time_.time + 1e-9 >= nextDue_) RunDueNow();
    }

    // --- routines ---
    // Runs the routine at once up to its first wait; an object that is hidden or gone starts none.
    void Start(Component* c, const std::string& name, Routine r);
    void Stop(const Component* c, const std::string* name);  // all of them without a name
    // Resumes the routines whose wait is over: at NextFrame those waiting on frames and
    // seconds, at EndOfFrame those waiting for the frame's end.
    void Resume(WaitKind phase) {
        if (!routines_.empty()) ResumeNow(phase);
    }
    // Forgets the stopped routines (their frames may refer to objects about to go).
    void SweepStopped();
    void Clear();

private:
    struct PendingInvoke {
        Component* owner;
        std::string name;
        double due;
        long seq;
    };
    struct RunningRoutine {
        Component* owner;
        std::string name;
        Routine routine;
        double resumeAt = 0;  // for Seconds waits
        long startFrame = 0;  // not resumed again in the frame it yielded for the first time
        bool dead = false;    // stopped; destroyed once it is not running
    };
    void RunDueNow();
    void ResumeNow(WaitKind phase);
    void ResumeOne(RunningRoutine* r);
    void NoteWait(RunningRoutine* r);

    const Time& time_;
    std::vector<PendingInvoke> invokes_;
    long invokeSeq_ = 0;
    // No pending call falls due before this (a cancelled one may leave it early).
    double nextDue_ = std::numeric_limits<double>::infinity();
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    RunningRoutine* running_ = nullptr;
    // Reused each frame so that a steady frame allocates nothing; taken while in use, so a
    // nested pass gets its own.
    std::vector<RunningRoutine*> routineScratch_;
    std::vector<PendingInvoke> dueScratch_;
};

}  // namespace eng
