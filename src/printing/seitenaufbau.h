#pragma once
// A report's layout that can pause: the report writes its document as a coroutine that
// suspends after every piece (a booking, a row) with `co_yield Pause{}`. Run to the end it
// writes exactly what it writes in one go; a preview runs it in slices to show page 1 before
// the rest is laid out.

#include <coroutine>
#include <exception>
#include <utility>

namespace tessavo::druck {

struct Pause {};

class Seitenaufbau {
 public:
  struct promise_type {
    std::exception_ptr fehler;
    Seitenaufbau get_return_object() {
      return Seitenaufbau(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Nothing runs before the first Weiter: the caller decides when the layout starts.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Pause) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { fehler = std::current_exception(); }
  };

  Seitenaufbau() = default;
  Seitenaufbau(Seitenaufbau&& anderer) noexcept : handle_(std::exchange(anderer.handle_, {})) {}
  Seitenaufbau& operator=(Seitenaufbau&& anderer) noexcept {
    if (this != &anderer) {
      Beenden();
      handle_ = std::exchange(anderer.handle_, {});
    }
    return *this;
  }
  Seitenaufbau(const Seitenaufbau&) = delete;
  Seitenaufbau& operator=(const Seitenaufbau&) = delete;
  // Dropping an unfinished layout stops it where it paused (its locals are destroyed).
  ~Seitenaufbau() { Beenden(); }

  // Lays out up to the next pause; false once the document is complete (or there is none).
  // What the layout threw is thrown here, and the layout is then over.
  bool Weiter() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (std::exception_ptr fehler = std::exchange(handle_.promise().fehler, nullptr)) {
      Beenden();
      std::rethrow_exception(fehler);
    }
    return !handle_.done();
  }
  void BisZumEnde() {
    while (Weiter()) {
    }
  }
  // Still something to lay out.
  bool Laeuft() const { return handle_ && !handle_.done(); }

 private:
  explicit Seitenaufbau(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Beenden() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace tessavo::druck
