#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;  // main thread only
}

Object::Object() : alive_(std::make_shared<bool>(true)), id_(g_nextInstanceId++) {}
Object::~Object() { *alive_ = false; }

}  // namespace engine
