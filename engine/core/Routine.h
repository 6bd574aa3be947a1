#pragma once
// Resumable routines as C++20 coroutines. A routine suspends with
//   co_await NextFrame();        resume in the next frame
//   co_await Seconds(s);         resume once s seconds of frame time have passed
//   co_await WaitUntil(pred);    resume in the first frame where pred() holds
//   co_await OtherRoutine();     run another routine to its end, then go on
// The scene's RoutineScheduler resumes them once a frame, in the order they were started.
// Name a predicate that captures by value before waiting on it
//   auto done = [request] { return request->Done(); };  co_await WaitUntil(done);
// GCC 12 destroys the captures of a lambda written inside the co_await once too often.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace klonky {

class Component;
struct RoutineEntry;

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        Handle continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from per-size free lists: a battle starts several routines a turn, and
        // the heap would otherwise see each of them come and go.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// What a suspended routine waits for.
struct RoutineEntry {
    enum class Wait { None, NextFrame, Seconds, Until };
    uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    std::function<bool()> until;
    bool done = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    double seconds;
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

// A started routine, for StopRoutine. Zero means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait, then once a frame from Step.
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over, in start order.
    void Step();
    size_t Count() const { return entries.size(); }

  private:
    void RemoveFinished();
    RoutineEntry* Find(RoutineHandle handle) const;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    // Entries of finished routines and the list RemoveFinished collects into, kept for reuse.
    std::vector<std::unique_ptr<RoutineEntry>> spareEntries;
    std::vector<Routine::Handle> spareHandles;
    uint64_t nextId = 1;
    int stepping = 0;
    // A routine ended or was stopped since the last removal. A routine ends only while the
    // scheduler resumes it, and is stopped only through it, so every end is seen here.
    bool finishedSome = false;
};

}  // namespace klonky
