/*
 * Supplies the memory for coroutine frames and the parts of a promise that need the scheduler or
 * the log. Freed frames go onto a per-thread list for their size class and are handed out again
 * before the heap is asked.
 */
#include "engine/tasks/Task.h"

#include <array>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Scheduler.h"

namespace engine {
namespace detail {
namespace {

// Free lists by 64-byte size class up to 4 KiB; larger frames go straight to the heap.
constexpr std::size_t kClassSize = 64;
// Valid classes are 0 to 63, so the largest pooled block is 63 * 64 = 4032 bytes.
constexpr std::size_t kClasses = 64;

// The link lives inside the freed block itself, so the lists need no memory of their own.
struct FreeNode {
  FreeNode* next;
};

struct FramePool {
  std::array<FreeNode*, kClasses> heads{};
  ~FramePool() {
    for (FreeNode*& h : heads) {
      while (h) {
        FreeNode* n = h->next;
        ::operator delete(static_cast<void*>(h));
        h = n;
      }
    }
  }
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

// Rounds up: 100 bytes gives (100 + 63) / 64 = class 2, a 128-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }

}  // namespace

void* AllocateFrame(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeNode*& head = Pool().heads[c];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  // Allocates the full class size, not just the requested size, so that any later frame of this
  // class fits.
  return ::operator new(c * kClassSize);
}

// The size must equal the one given to AllocateFrame, as it alone decides between list and heap.
void FreeFrame(void* p, std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = Pool().heads[c];
  Pool().heads[c] = n;
}

PromiseBase::~PromiseBase() {
  if (waitSlot >= 0 && scheduler) scheduler->RemoveWait(waitSlot);
}

// Needs a stored exception, which FinalAwaiter checks first; rethrowing is how the message is
// recovered.
void PromiseBase::ReportRootFailure() noexcept {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    Log::Error("A routine ended with an error: {}", e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown error");
  }
}

}  // namespace detail

Task Task::Completed() { co_return; }

}  // namespace engine
