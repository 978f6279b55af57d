/*
 * Records bind statements, turns each into an indexed entry with a provider, and creates objects
 * when a lookup or Start first needs them. A lookup goes from ResolveRaw through FindLocal to
 * Produce, which gets the object from Instance and adjusts its pointer to the requested type.
 * Bindings that share a provider share its object. The state gates everything: binding needs
 * Installing, ticking needs Started, and Dispose runs the hooks before it destroys what owned_
 * lists.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Installer.h"
#include "engine/di/SignalBus.h"

namespace engine {

namespace detail {

// The default maker calls this before injection, so an object whose injection throws is still
// destroyed with the container. The position in owned_ sets the destruction order.
void Adopt(DiContainer& container, void* obj, void (*destroy)(void*)) {
  container.owned_.push_back({obj, destroy});
}

}  // namespace detail

namespace {

std::string Describe(std::type_index type, std::string_view id, std::type_index target) {
  std::string s = "'" + DiError::TypeName(type) + "'";
  if (!id.empty()) s += " with id \"" + std::string(id) + "\"";
  if (target != typeid(void)) s += " needed by '" + DiError::TypeName(target) + "'";
  return s;
}

template <class I>
void AddOnce(std::vector<I*>& list, void* p) {
  I* hook = static_cast<I*>(p);
  if (std::find(list.begin(), list.end(), hook) == list.end()) list.push_back(hook);
}

// Catches everything because Dispose is noexcept: an escaping exception would end the program and
// skip the remaining hooks.
template <class I, class Fn>
void RunHook(I* hook, const char* name, Fn&& call) noexcept {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error("DI: {} of '{}' failed: {}; the rest of the tear-down goes on", name,
               DiError::TypeName(typeid(*hook)), e.what());
  } catch (...) {
    Log::Error("DI: {} of '{}' failed with an unknown exception; the rest of the tear-down goes on", name,
               DiError::TypeName(typeid(*hook)));
  }
}

}  // namespace

DiContainer::DiContainer(DiContainer* parent) : parent_(parent) {}

DiContainer::~DiContainer() { Dispose(); }

SignalBus& DiContainer::InstallSignalBus() {
  if (bus_) throw DiError("DI: this container already installed its signal bus; install it once");
  if (state_ != State::Installing) {
    throw DiError("DI: cannot install a signal bus after the container has started; do it in an installer");
  }
  SignalBus* parentBus = parent_ ? parent_->TryResolve<SignalBus>() : nullptr;
  bus_ = std::make_unique<SignalBus>(parentBus);
  // Bound as an instance, so the bus never enters owned_; bus_ alone owns it and keeps it alive
  // until the owned objects are gone.
  Bind<SignalBus>().FromInstance(bus_.get());
  return *bus_;
}

void DiContainer::Install(Installer& installer) { installer.InstallBindings(*this); }

detail::Binding& DiContainer::OpenBinding(std::type_index declared, detail::CastFn identity) {
  if (state_ != State::Installing) {
    throw DiError("DI: cannot bind '" + DiError::TypeName(declared) +
                  "' after the container has started; bind it in an installer");
  }
  CloseOpenBinding();
  // Each binding is allocated separately, so the pointers held by its builder, open_ and index_
  // stay valid when the vector grows.
  bindings_.push_back(std::make_unique<detail::Binding>(declared, identity));
  open_ = bindings_.back().get();
  return *open_;
}

void DiContainer::CloseOpenBinding() {
  if (open_ == nullptr) return;
  detail::Binding& b = *open_;
  // Cleared before the checks below, so a binding that throws here is not closed a second time by
  // the next call.
  open_ = nullptr;
  b.closed = true;
  if (b.ifNotBound) {
    // This binding is not in index_ yet, so only earlier statements count. A binding with a
    // WhenInjectedInto condition counts too, since HasLocal compares just type and id.
    std::erase_if(b.contracts, [&](const detail::Binding::Contract& c) { return HasLocal(c.type, b.id); });
    if (b.contracts.empty()) {
      b.dropped = true;
      return;
    }
  }

  using Source = detail::Binding::Source;
  if (b.source == Source::Default) {
    if (!b.make) {
      // Marked before throwing because the binding stays in bindings_ without a provider, and
      // Start must skip it.
      b.dropped = true;
      throw DiError("DI: '" + DiError::TypeName(b.provided) +
                    "' cannot be created by the container (abstract or without default constructor); "
                    "bind it with To<Implementation>(), FromInstance or FromMethod");
    }
    // Default bindings are shared by created type and id: Bind<IFoo>().To<Foo>() and Bind<Foo>()
    // both have the key (Foo, "") and give one object. The second finds the first's provider, and
    // its own maker is discarded below.
    auto key = std::make_pair(b.provided, b.id);
    auto it = singles_.find(key);
    if (it != singles_.end()) {
      b.provider = it->second;
    } else {
      providers_.push_back(std::make_unique<detail::InstanceProvider>(b.provided));
      b.provider = providers_.back().get();
      b.provider->make = std::move(b.make);
      singles_.emplace(std::move(key), b.provider);
    }
  } else {
    // An explicit source gets its own provider and stays out of singles_, so a default binding of
    // the same type does not pick up its object.
    providers_.push_back(std::make_unique<detail::InstanceProvider>(b.provided));
    b.provider = providers_.back().get();
    if (b.source == Source::Instance) {
      b.provider->instance = b.instance;
    } else {
      b.provider->make = std::move(b.make);
    }
  }
  b.make = nullptr;
  // Entries are appended as bindings close, which keeps each list in binding order for
  // ResolveAllRaw.
  for (const auto& c : b.contracts) index_[c.type].push_back({&b, c.cast});
}

bool DiContainer::HasLocal(std::type_index type, std::string_view id) const {
  auto it = index_.find(type);
  if (it == index_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const IndexEntry& e) { return e.binding->id == id; });
}

// Disposing passes this check, so tear-down hooks can still resolve. While installing, the pending
// statement is closed first; otherwise the latest binding would be missing from the index.
void DiContainer::CheckUsable() {
  if (state_ == State::Disposed) {
    throw DiError("DI: this container was disposed; nothing can be resolved or injected from it any more");
  }
  if (state_ == State::Installing) CloseOpenBinding();
}

const DiContainer::IndexEntry* DiContainer::FindLocal(std::type_index type, std::string_view id,
                                                      std::type_index target) const {
  auto it = index_.find(type);
  if (it == index_.end()) return nullptr;
  const IndexEntry* conditional = nullptr;
  const IndexEntry* plain = nullptr;
  bool conditionalAmbiguous = false;
  bool plainAmbiguous = false;
  for (const IndexEntry& e : it->second) {
    const detail::Binding& b = *e.binding;
    if (b.id != id) continue;
    // Matching conditional entries and unconditional ones compete separately, each with its own
    // ambiguity flag. A lookup from outside passes typeid(void) as target, so bindings made for
    // particular classes are passed over.
    const IndexEntry** best = &plain;
    bool* ambiguous = &plainAmbiguous;
    if (!b.whenInjectedInto.empty()) {
      if (std::find(b.whenInjectedInto.begin(), b.whenInjectedInto.end(), target) ==
          b.whenInjectedInto.end()) {
        continue;
      }
      best = &conditional;
      ambiguous = &conditionalAmbiguous;
    }
    if (*best == nullptr) {
      *best = &e;
    } else if ((*best)->binding->provider != b.provider) {
      *ambiguous = true;
    }
  }
  // Only the winning group's flag matters: two clashing unconditional bindings do no harm when a
  // conditional one matches.
  const IndexEntry* found = conditional ? conditional : plain;
  if (conditional ? conditionalAmbiguous : plainAmbiguous) {
    throw DiError("DI: several bindings in one container answer for " + Describe(type, id, target) +
                  "; tell them apart with WithId or WhenInjectedInto");
  }
  return found;
}

void* DiContainer::Instance(detail::Binding& b) {
  detail::InstanceProvider& p = *b.provider;
  // Checked before the instance, because a failed provider still holds a pointer to an object
  // whose injection did not finish.
  if (p.failed) {
    throw DiError("DI: creating '" + DiError::TypeName(p.type) +
                  "' failed earlier (see the first error); fix that binding");
  }
  // Comes before the making check so that cycles through injection work: the default maker stores
  // the instance before injecting, so if A needs B and B needs A, B receives the A still being
  // injected.
  if (p.instance != nullptr) return p.instance;
  if (p.making) {
    throw DiError("DI: circular dependency while creating '" + DiError::TypeName(p.type) +
                  "' (its FromMethod asks for itself); break the cycle with field injection");
  }
  p.making = true;
  try {
    p.make(*this, p);
  } catch (...) {
    p.making = false;
    // A throw after the instance was stored makes the failure permanent. A throw before that, such
    // as from a constructor or a FromMethod function, leaves nothing behind, and the next request
    // tries again.
    p.failed = p.instance != nullptr;
    throw;
  }
  p.making = false;
  return p.instance;
}

// Two adjustments in a fixed order: upcast goes from the created type to the declared one, then
// cast goes from there to the contract. For Bind<IFoo>().To<Foo>() the first step turns Foo into
// IFoo and the second changes nothing.
void* DiContainer::Produce(detail::Binding& b, detail::CastFn cast) { return cast(b.upcast(Instance(b))); }

void* DiContainer::ResolveRaw(std::type_index type, std::string_view id, std::type_index target,
                              bool required) {
  for (DiContainer* c = this; c != nullptr; c = c->parent_) {
    c->CheckUsable();
    // Produce runs on the container that holds the binding, not on the one asked, so a parent's
    // object is made, injected and owned by the parent.
    if (const IndexEntry* e = c->FindLocal(type, id, target)) return c->Produce(*e->binding, e->cast);
  }
  if (!required) return nullptr;
  throw DiError("DI: no binding for " + Describe(type, id, target) +
                "; bind it in an installer of this container or of a parent");
}

void DiContainer::ResolveAllRaw(std::type_index type, std::type_index target, std::vector<void*>& out) {
  for (DiContainer* c = this; c != nullptr; c = c->parent_) {
    c->CheckUsable();
    auto it = c->index_.find(type);
    if (it == c->index_.end()) continue;
    for (const IndexEntry& e : it->second) {
      const detail::Binding& b = *e.binding;
      if (!b.id.empty()) continue;
      if (!b.whenInjectedInto.empty() && std::find(b.whenInjectedInto.begin(), b.whenInjectedInto.end(),
                                                   target) == b.whenInjectedInto.end()) {
        continue;
      }
      void* p = c->Produce(*e.binding, e.cast);
      // Compares pointers already adjusted to the requested type, so two bindings that lead to one
      // object add it once.
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
  }
}

// Creates no objects, but it is not const because CheckUsable may close the pending binding.
bool DiContainer::HasBindingRaw(std::type_index type, std::string_view id) {
  for (DiContainer* c = this; c != nullptr; c = c->parent_) {
    c->CheckUsable();
    if (c->HasLocal(type, id)) return true;
  }
  return false;
}

void DiContainer::Start() {
  if (state_ != State::Installing) throw DiError("DI: Start called twice on one container");
  // Must come before the state change, since CheckUsable closes a pending binding only while
  // installing.
  CloseOpenBinding();
  state_ = State::Started;

  for (auto& b : bindings_) {
    if (!b->dropped && b->nonLazy) Instance(*b);
  }
  const std::type_index initializable = typeid(IInitializable), tickable = typeid(ITickable),
                        lateTickable = typeid(ILateTickable), disposable = typeid(IDisposable),
                        lateDisposable = typeid(ILateDisposable);
  // Producing the contracts creates objects that nobody has requested so far. All hook lists are
  // complete before the first Initialize runs, so Initialize can count on every hooked object
  // existing and being injected, unless it came from FromInstance or FromMethod.
  for (auto& bp : bindings_) {
    detail::Binding& b = *bp;
    if (b.dropped) continue;
    for (const auto& c : b.contracts) {
      if (c.type == initializable)
        AddOnce(initializables_, Produce(b, c.cast));
      else if (c.type == tickable)
        AddOnce(tickables_, Produce(b, c.cast));
      else if (c.type == lateTickable)
        AddOnce(lateTickables_, Produce(b, c.cast));
      else if (c.type == disposable)
        AddOnce(disposables_, Produce(b, c.cast));
      else if (c.type == lateDisposable)
        AddOnce(lateDisposables_, Produce(b, c.cast));
    }
  }
  for (IInitializable* i : initializables_) i->Initialize();
}

void DiContainer::Tick() {
  if (state_ != State::Started) return;
  for (ITickable* t : tickables_) t->Tick();
}

void DiContainer::LateTick() {
  if (state_ != State::Started) return;
  for (ILateTickable* t : lateTickables_) t->LateTick();
}

void DiContainer::Dispose() noexcept {
  // Makes repeated calls harmless, including the destructor's after an explicit Dispose, and a
  // call made from inside a hook.
  if (state_ == State::Disposing || state_ == State::Disposed) return;
  state_ = State::Disposing;
  open_ = nullptr;
  for (IDisposable* d : disposables_) RunHook(d, "Dispose", [d] { d->Dispose(); });
  for (ILateDisposable* d : lateDisposables_) RunHook(d, "LateDispose", [d] { d->LateDispose(); });
  initializables_.clear();
  tickables_.clear();
  lateTickables_.clear();
  disposables_.clear();
  lateDisposables_.clear();
  // Set before the objects are destroyed, so a destructor that tries to resolve gets an error and
  // not an object that is already gone.
  state_ = State::Disposed;
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->destroy(it->obj);
  owned_.clear();
  for (auto& p : providers_) p->instance = nullptr;
  bus_.reset();
}

}  // namespace engine
