/*
 * Runs coroutines in step with the game's frames and recycles the memory of their frames. One
 * RoutineEntry serves a started routine and the chain of routines it awaits: `root` is the frame
 * to destroy, `leaf` the one to resume. An awaiter records its wait in the entry, Step resumes the
 * leaf once that wait is over, and a nested routine that ends hands control back to its awaiter.
 * Ending or stopping only sets `done`; RemoveFinished destroys the frames, and only while no Start
 * or Step is under way.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace klonky {
namespace {
// A wait that ends within this much of its time counts as over, so that 60 steps of 1/60 s
// make exactly one second.
constexpr double TIME_EPSILON = 1e-6;

#if defined(__SANITIZE_ADDRESS__)
#define KLONKY_POOL_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested rather than joined with &&: a compiler without __has_feature could not parse the call
// even after a false defined().
#define KLONKY_POOL_FRAMES 0
#endif
#endif
#ifndef KLONKY_POOL_FRAMES
#define KLONKY_POOL_FRAMES 1
#endif

// Freed frames wait, per size class, for the next routine of that size. Under the address
// sanitizer every frame goes to the heap, so a frame used after its end is still caught.
class FramePool {
  public:
    static constexpr std::size_t GRAIN = 64;
    static constexpr std::size_t CLASSES = 64;  // frames up to 4 KiB; larger ones use the heap

    ~FramePool() {
        for (Free*& head : lists)
            while (head) {
                Free* next = head->next;
                ::operator delete(head);
                head = next;
            }
        gone = true;
    }
    static std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }
    void* Take(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= CLASSES) return ::operator new(size);
        if (Free* head = lists[c]) {
            lists[c] = head->next;
            return head;
        }
        // Allocates the whole class size, not `size`: a 70-byte frame is class 2 and gets 128
        // bytes, since the block may next serve a 128-byte frame.
        return ::operator new(c* GRAIN);
    }
    void Give(void* frame, std::size_t size) noexcept {
        std::size_t c = ClassOf(size);
        if (c >= CLASSES) {
            ::operator delete(frame);
            return;
        }
        // The link is written into the dead frame's own memory, so keeping a frame allocates
        // nothing.
        auto* node = static_cast<Free*>(frame);
        node->next = lists[c];
        lists[c] = node;
    }
    // Set once the thread's pool is destroyed: frames freed later go straight to the heap.
    static thread_local bool gone;

  private:
    struct Free {
        Free* next;
    };
    Free* lists[CLASSES] = {};
};
// A plain bool has no destructor, so it can still be read after the thread's pool is destroyed.
thread_local bool FramePool::gone = false;

// One pool per thread needs no lock. A frame freed on another thread joins that thread's lists,
// which works because every block comes from the global operator new.
FramePool& Frames() {
    static thread_local FramePool pool;
    return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!KLONKY_POOL_FRAMES || FramePool::gone) return ::operator new(size);
    return Frames().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!KLONKY_POOL_FRAMES || FramePool::gone) {
        ::operator delete(frame);
        return;
    }
    Frames().Give(frame, size);
}

// Returning a handle resumes that coroutine directly, so a parent goes on in the same step in
// which its child ends. A root has no continuation: it marks the entry done and stays suspended
// until its frame is destroyed. If the entry was stopped while the child ran, the parent is not
// resumed.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineEntry* entry = promise.entry;
    if (entry == nullptr || entry->done || !promise.continuation) {
        if (entry) entry->done = true;
        return std::noop_coroutine();
    }
    entry->leaf = promise.continuation;
    return promise.continuation;
}

// An error in a nested routine ends the whole chain: with `done` set, FinalAwaiter does not resume
// the parent, so the parent cannot catch it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown error");
    }
    if (entry) entry->done = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        // Exactly one Routine may hold a handle, or the frame would be destroyed twice.
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// The child shares its parent's entry and starts at once, without waiting for a frame. Its own
// waits then make it the leaf, while the parent stays suspended as its continuation.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineEntry* entry = parent.promise().entry;
    handle.promise().entry = entry;
    handle.promise().continuation = parent;
    if (entry) entry->leaf = handle;
    return handle;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (RoutineEntry* e = h.promise().entry) {
        e->wait = RoutineEntry::Wait::NextFrame;
        e->leaf = h;
    }
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    if (RoutineEntry* e = h.promise().entry) {
        e->wait = RoutineEntry::Wait::Seconds;
        // The deadline is absolute: 0.5 s awaited at 10.0 gives 10.5, and the first Step at or
        // past that time, less the epsilon, resumes it.
        e->resumeAt = Time::Elapsed() + seconds;
        e->leaf = h;
    }
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    if (RoutineEntry* e = h.promise().entry) {
        e->wait = RoutineEntry::Wait::Until;
        e->until = std::move(predicate);
        e->leaf = h;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries)
        if (entry->root) entry->root.destroy();
}

// Runs the routine up to its first wait before returning, so the handle may already belong to a
// finished one. An empty Routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    std::unique_ptr<RoutineEntry> entry;
    if (spareEntries.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spareEntries.back());
        spareEntries.pop_back();
        *entry = RoutineEntry{};
    }
    entry->id = nextId++;
    entry->owner = owner;
    entry->root = root;
    entry->leaf = root;
    root.promise().entry = entry.get();
    RoutineEntry* raw = entry.get();
    entries.push_back(std::move(entry));
    // Holds off RemoveFinished while the body runs, as the body may start or stop routines, itself
    // included. `raw` stays valid even if `entries` reallocates, because the entry is a separate
    // heap object.
    ++stepping;
    raw->leaf.resume();
    --stepping;
    if (raw->done) finishedSome = true;
    // Read the id before the cleanup, which can recycle the entry for another routine.
    RoutineHandle handle{raw->id};
    if (stepping == 0) RemoveFinished();
    return handle;
}

RoutineEntry* RoutineScheduler::Find(RoutineHandle handle) const {
    // Entries stay in start order, and ids rise with it.
    auto it = std::lower_bound(
        entries.begin(), entries.end(), handle.id,
        [](const std::unique_ptr<RoutineEntry>& e, uint64_t id) { return e->id < id; });
    return it != entries.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

// A routine that stops itself runs on to its next suspension and is not resumed after it; its
// frame cannot be destroyed while it is executing. An unknown or already removed handle matches
// nothing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) {
        entry->done = true;
        finishedSome = true;
    }
    if (stepping == 0) RemoveFinished();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& entry : entries)
        if (entry->owner == owner) {
            entry->done = true;
            finishedSome = true;
        }
    if (stepping == 0) RemoveFinished();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* entry = Find(handle);
    return entry && !entry->done;
}

void RoutineScheduler::Step() {
    ++stepping;
    const double now = Time::Elapsed();
    // Routines started during this pass wait for the next frame.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexing stays valid through the pass: a routine may append entries, but none are
        // removed while `stepping` is above zero.
        RoutineEntry* e = entries[i].get();
        if (e->done) continue;
        bool ready = false;
        switch (e->wait) {
            case RoutineEntry::Wait::None:
            case RoutineEntry::Wait::NextFrame:
                ready = true;
                break;
            case RoutineEntry::Wait::Seconds:
                ready = now + TIME_EPSILON >= e->resumeAt;
                break;
            case RoutineEntry::Wait::Until:
                ready = e->until();
                break;
        }
        if (!ready) continue;
        // Clear the old wait before resuming: the routine records its next one during resume(),
        // and clearing afterwards would erase it.
        e->wait = RoutineEntry::Wait::None;
        e->until = nullptr;
        e->leaf.resume();
        if (e->done) finishedSome = true;
    }
    --stepping;
    if (stepping == 0) RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
    // Most frames end no routine: only a pass that saw one end walks the list.
    if (!finishedSome) return;
    finishedSome = false;
    // Destroying a frame may run destructors that stop other routines (and come back here):
    // collect first. The lists keep their room from call to call.
    std::vector<Routine::Handle> finished;
    finished.swap(spareHandles);
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->done) {
            finished.push_back(entries[i]->root);
            spareEntries.push_back(std::move(entries[i]));
        } else {
            // Closes gaps without reordering, which Find's binary search depends on: with ids 1,
            // 2, 3 and 2 done, 3 moves to index 1 and the list shrinks to two.
            if (kept != i) entries[kept] = std::move(entries[i]);
            ++kept;
        }
    }
    entries.resize(kept);
    for (Routine::Handle h : finished) h.destroy();
    finished.clear();
    // A nested call may have left its own buffer in `spareHandles`, so the roomier of the two is
    // kept.
    if (finished.capacity() > spareHandles.capacity()) spareHandles.swap(finished);
}

}  // namespace klonky
