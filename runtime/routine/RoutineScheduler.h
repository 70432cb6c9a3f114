#pragma once
// Owns the running routines and resumes them in start order (see Routine.h).
#include <cstdint>
#include <vector>

#include "runtime/routine/Routine.h"

namespace rt {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Clock values used to evaluate waits; set by the engine each frame.
    void SetClocks(double gameTime, double realTime, int64_t frame) {
        gameTime_ = gameTime;
        realTime_ = realTime;
        frame_ = frame;
    }
    RoutineId Start(Routine routine, Component* owner);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    void StopAll();
    // Routine phase of the frame / end-of-frame phase.
    void ResumeFramePhase();
    void ResumeEndOfFramePhase();
    size_t Count() const;
    // Real seconds until the earliest routine may resume: 0 when one waits for the next
    // frame or polls a condition each frame, infinity when none waits.
    double SecondsToNextWake(float timeScale) const;
    bool IsRunning(RoutineId id) const;

    // Called by awaitables: the routine currently being resumed records its wait.
    static RoutineScheduler* Current() { return current_; }
    int64_t PhaseStamp() const { return phaseStamp_; }
    // Runs child as a nested routine of parent; false when it already ended (no suspension).
    bool StartChild(Routine::Handle parent, Routine::Handle child);

  private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        bool running = false;
        bool cancelled = false;
        uint64_t parent = 0;  // set while a parent awaits this routine
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void ResumeEntry(size_t index);
    void FinishEntry(uint64_t id);
    void Compact();
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    double gameTime_ = 0, realTime_ = 0;
    int64_t frame_ = 0;
    // Increments at the start of every frame phase and end-of-frame phase: a wait that began
    // in the current phase is never over in it.
    int64_t phaseStamp_ = 0;
    int depth_ = 0;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace rt
