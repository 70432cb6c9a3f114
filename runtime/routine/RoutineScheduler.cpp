/*
 * Runs coroutines through a list of entries kept in start order. Start and StartChild append an
 * entry and run it at once through ResumeEntry, which stamps the wait the routine left behind;
 * each later phase raises the phase stamp and resumes the entries that Ready accepts. FinishEntry
 * frees an ended frame and wakes its parent. A resume can add or stop entries, so they are looked
 * up again by id, and FinishEntry and Stop leave emptied entries in place while a routine is
 * executing.
 */
#include "runtime/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

namespace rt {

namespace {
// Tolerance for rounding in the clocks: without it a wait due at 0.5 would lose a frame when the
// clock reads 0.4999999.
constexpr double kTimeEpsilon = 1e-6;

// Marks a wait with the moment it began and makes its deadline absolute.
void Stamp(WaitState& w, double gameTime, double realTime, int64_t phase) {
    w.frame = phase;
    // A wait of 0.5 recorded at game time 12 becomes a deadline of 12.5.
    if (w.kind == WaitKind::Seconds) w.until += gameTime;
    if (w.kind == WaitKind::RealSeconds) w.until += realTime;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, routine.Release(), owner});
    ResumeEntry(entries_.size() - 1);
    // A routine that finished at once has already been removed by Compact (unless nested).
    return RoutineId{id};
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    Entry* p = nullptr;
    for (auto& e : entries_)
        if (e.handle == parent) p = &e;
    // Copied out now, because push_back below may move the entries and leave p dangling. The child
    // takes its parent's owner, so StopAllOf reaches both.
    Component* owner = p ? p->owner : nullptr;
    uint64_t parentId = p ? p->id : 0;
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, child, owner, false, false, parentId});
    // The parent waits for the child; if the child ends during its first run, FinishEntry
    // sees the parent still running and leaves it to continue on its next phase.
    parent.promise().wait = WaitState{WaitKind::Routine};
    parent.promise().wait.child = id;
    ResumeEntry(entries_.size() - 1);
    const Entry* c = FindEntry(id);
    if (!c || !c->handle) {
        // The child ended in its first run, so the parent must not stay marked as waiting; false
        // lets it continue at once.
        parent.promise().wait = WaitState{};
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeEntry(size_t index) {
    // Resumes nest when a routine starts another, so the previous scheduler is put back afterwards
    // rather than null.
    RoutineScheduler* prev = current_;
    current_ = this;
    ++depth_;
    uint64_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.promise().wait = WaitState{};
    h.resume();
    Entry* e = FindEntry(id);  // the vector may have grown during the resume
    --depth_;
    current_ = prev;
    if (!e) return;
    e->running = false;
    if (e->cancelled || h.done()) {
        FinishEntry(id);
        return;
    }
    Stamp(h.promise().wait, gameTime_, realTime_, phaseStamp_);
}

void RoutineScheduler::FinishEntry(uint64_t id) {
    Entry* e = FindEntry(id);
    if (!e || !e->handle) return;
    bool cancelled = e->cancelled;
    e->handle.destroy();
    e->handle = nullptr;
    e->cancelled = true;
    if (cancelled) return;
    // Resume a parent that awaits this routine, in the same phase.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& p = entries_[i];
        if (p.handle && !p.running && !p.cancelled &&
            p.handle.promise().wait.kind == WaitKind::Routine &&
            p.handle.promise().wait.child == id) {
            // This may move or erase entries, so neither p nor i is used after it.
            ResumeEntry(i);
            break;
        }
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

double RoutineScheduler::SecondsToNextWake(float timeScale) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.cancelled || !e.handle || e.handle.done()) continue;
        const WaitState& w = e.handle.promise().wait;
        switch (w.kind) {
            case WaitKind::Seconds:
                // Converts game time left to real time: 2 seconds at scale 0.5 take 4. At scale 0
                // game time stands still, so the wait sets no wake time.
                if (timeScale > 0) next = std::min(next, (w.until - gameTime_) / timeScale);
                break;
            case WaitKind::RealSeconds:
                next = std::min(next, w.until - realTime_);
                break;
            case WaitKind::Routine:
                break;  // its child is counted
            default:
                return 0;
        }
    }
    return std::max(0.0, next);
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    const WaitState& w = e.handle.promise().wait;
    // Both kinds of phase share one counter. A wait begun in frame phase 7 can end in phase 8 if
    // it is for the end of the frame, while WaitSeconds(0) is turned away there by endOfFrame and
    // resumes in frame phase 9.
    if (w.frame >= phaseStamp_) return false;  // began in this very phase
    switch (w.kind) {
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::None:
        case WaitKind::NextFrame:
            return !endOfFrame;
        case WaitKind::Seconds:
            return !endOfFrame && gameTime_ + kTimeEpsilon >= w.until;
        case WaitKind::RealSeconds:
            return !endOfFrame && realTime_ + kTimeEpsilon >= w.until;
        case WaitKind::Until:
            return !endOfFrame && (!w.predicate || w.predicate());
        case WaitKind::Routine:
            return false;  // resumed by the child's completion
    }
    return false;
}

void RoutineScheduler::ResumeFramePhase() {
    ++phaseStamp_;
    // Routines started during this phase are not resumed again in it.
    size_t n = entries_.size();
    // Ids stay valid when a resume grows or compacts the list, where indexes and pointers would
    // not. Each is looked up again below, since an earlier resume may have stopped it.
    std::vector<uint64_t> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) order.push_back(entries_[i].id);
    for (uint64_t id : order) {
        Entry* e = FindEntry(id);
        if (!e || !e->handle || e->cancelled || e->running) continue;
        if (!Ready(*e, false)) continue;
        ResumeEntry(static_cast<size_t>(e - entries_.data()));
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    ++phaseStamp_;
    std::vector<uint64_t> order;
    order.reserve(entries_.size());
    for (auto& e : entries_) order.push_back(e.id);
    for (uint64_t id : order) {
        Entry* e = FindEntry(id);
        if (!e || !e->handle || e->cancelled || e->running) continue;
        if (!Ready(*e, true)) continue;
        ResumeEntry(static_cast<size_t>(e - entries_.data()));
    }
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = FindEntry(id.value);
    if (!e || !e->handle) return;
    uint64_t raw = e->id;
    // Children of a stopped routine stop with it. Ids first: stopping one compacts the list.
    std::vector<uint64_t> children;
    for (auto& c : entries_)
        if (c.parent == raw && c.handle && !c.cancelled) children.push_back(c.id);
    for (uint64_t child : children) Stop(RoutineId{child});
    e = FindEntry(raw);
    if (!e) return;
    e->cancelled = true;
    // A coroutine cannot be destroyed while it executes, so a running one is only flagged and
    // ResumeEntry finishes it once it suspends.
    if (!e->running) {
        e->handle.destroy();
        e->handle = nullptr;
        if (depth_ == 0) Compact();
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Ids are gathered first because Stop can erase entries. A child already stopped with its
    // parent may come up again, and that second Stop does nothing.
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (e.owner == owner && e.handle) ids.push_back(e.id);
    for (uint64_t id : ids) Stop(RoutineId{id});
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids;
    for (auto& e : entries_)
        if (e.handle) ids.push_back(e.id);
    for (uint64_t id : ids) Stop(RoutineId{id});
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.handle && !e.cancelled) ++n;
    return n;
}

// Also true while the routine waits. It turns false as soon as a stop is requested, even if the
// frame lives on until it suspends.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id.value);
    return e && e->handle && !e->cancelled;
}

}  // namespace rt
