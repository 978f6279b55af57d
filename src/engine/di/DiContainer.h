#pragma once
// DiContainer: the bindings of one scope and the objects made for them. The application container
// lives from start-up to quit; each scene gets a child container whose parent is the application
// container (or the "Game" scene's container for a level). A parent must outlive its children, and a
// child must be disposed before its parent. Used from the main thread only.
//
// Lifecycle: Installing (installers bind) -> Start() -> Started (Tick / LateTick each frame) ->
// Dispose() -> Disposed. Binding is possible only while installing. Resolving is possible until
// Dispose has destroyed the objects; resolving while installing is allowed (installers may ask a
// parent for services) and whatever it creates still gets its Initialize at Start.
//
// Resolution of a contract (type + id) for a target type (the type being injected into; none for
// Resolve from outside) looks at this container first and falls back to the parent only when nothing
// here answers, so a scene binding of IFoo hides the application's IFoo while the application's
// concrete types stay reachable. Within one container, a WhenInjectedInto binding that matches the
// target beats unconditional ones; two answers with different objects are an ambiguity error.
// An object made by a container is injected by that container, so it sees only that container and
// its parents, never a child.
//
// Start(): creates NonLazy bindings in binding order, then every object bound to a lifecycle
// interface (IInitializable, ITickable, ILateTickable, IDisposable, ILateDisposable; instances
// included), then calls Initialize() in binding order. An object reached through several bindings
// gets each hook once. A class bound only as itself (Bind<Foo>()) gets no hooks even if it
// implements them: bind it with BindInterfacesTo / BindInterfacesAndSelfTo.
//
// Dispose(): Dispose() hooks in binding order, then LateDispose() hooks in binding order (a throwing
// hook is logged as an error and the tear-down goes on), then destroys every object the container
// created, in reverse creation order, and finally its own signal bus. Creation order is not
// dependency order (a Foo injected with a lazily created Bar is created before it): destructors must
// not use injected pointers; do that work in Dispose / LateDispose.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/Binding.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/DiError.h"
#include "engine/di/Factory.h"
#include "engine/di/Injector.h"
#include "engine/di/TypeList.h"

namespace engine {

class IInitializable;
class ITickable;
class ILateTickable;
class IDisposable;
class ILateDisposable;
class Installer;
class SignalBus;

class DiContainer {
public:
  explicit DiContainer(DiContainer* parent = nullptr);
  ~DiContainer();  // disposes if Dispose was not called
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  DiContainer* Parent() const { return parent_; }

  // ---- binding (only before Start) ----

  // Contract T; creates a T unless To / FromInstance / FromMethod says otherwise.
  template <class T>
  BindingBuilder<T> Bind() {
    detail::Binding& b = NewBinding<T>();
    AddContract<T, T>(b);
    return BindingBuilder<T>(b);
  }
  // Contracts: every type of T::Interfaces, not T itself.
  template <class T>
  BindingBuilder<T> BindInterfacesTo() {
    detail::Binding& b = NewBinding<T>();
    AddInterfaces<T>(b);
    return BindingBuilder<T>(b);
  }
  // Contracts: T and every type of T::Interfaces; all answer with the same object.
  template <class T>
  BindingBuilder<T> BindInterfacesAndSelfTo() {
    detail::Binding& b = NewBinding<T>();
    AddContract<T, T>(b);
    AddInterfaces<T>(b);
    return BindingBuilder<T>(b);
  }
  // Bind<T>().FromInstance(obj): obj stays owned by the caller and must outlive the container.
  template <class T>
  BindingBuilder<T> BindInstance(T* obj) {
    BindingBuilder<T> builder = Bind<T>();
    builder.FromInstance(obj);
    return builder;
  }
  // Binds a Factory<T, Args...> (owned by the container) that calls `create` on each Create.
  template <class T, class... Args>
  BindingBuilder<Factory<T, Args...>> BindFactory(std::type_identity_t<std::function<T*(Args...)>> create) {
    using F = Factory<T, Args...>;
    if (!create)
      throw DiError("DI: BindFactory of '" + DiError::TypeName(typeid(T)) + "' was given an empty function");
    BindingBuilder<F> builder = Bind<F>();
    builder.FromMethod([create = std::move(create)](DiContainer&) { return std::make_unique<F>(create); });
    return builder;
  }
  // Creates this container's own signal bus and binds it as SignalBus. Its parent bus is the one a
  // parent container resolves, if any (see SignalBus for forwarding). A container without its own
  // bus resolves its parent's.
  SignalBus& InstallSignalBus();
  void Install(Installer& installer);

  // ---- resolution ----

  template <class T>
  T& Resolve() {
    return *static_cast<T*>(ResolveRaw(typeid(T), {}, typeid(void), true));
  }
  // nullptr when nothing answers; an ambiguity still throws.
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(ResolveRaw(typeid(T), {}, typeid(void), false));
  }
  template <class T>
  T& ResolveId(std::string_view id) {
    return *static_cast<T*>(ResolveRaw(typeid(T), id, typeid(void), true));
  }
  // Every binding of T without id (and without a WhenInjectedInto condition): this container's in
  // binding order, then the parent's, and so on; an object reached twice is listed once.
  template <class T>
  std::vector<T*> ResolveAll() {
    std::vector<void*> raw;
    ResolveAllRaw(typeid(T), typeid(void), raw);
    std::vector<T*> out;
    out.reserve(raw.size());
    for (void* p : raw) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Whether this container or a parent has a binding of T with this id, whatever its condition.
  template <class T>
  bool HasBinding(std::string_view id = {}) {
    return HasBindingRaw(typeid(T), id);
  }
  // A new T (default constructor) injected from this container, owned by the caller, not bound.
  template <class T>
  std::unique_ptr<T> Instantiate() {
    CheckUsable();
    auto obj = std::make_unique<T>();
    detail::InjectObject(*this, *obj, typeid(T));
    return obj;
  }
  // Calls obj.Inject with the object's dynamic type as target (a virtual Inject on a base class
  // reaches the override). Objects without an Inject member are left alone.
  template <class T>
  void Inject(T& obj) {
    CheckUsable();
    detail::InjectObject(*this, obj, typeid(obj));
  }

  // ---- lifecycle ----

  void Start();
  void Tick();
  void LateTick();
  void Dispose() noexcept;
  bool Started() const { return state_ == State::Started; }

private:
  friend class Injector;
  friend void detail::Adopt(DiContainer& container, void* obj, void (*destroy)(void*));

  enum class State { Installing, Started, Disposing, Disposed };
  struct IndexEntry {
    detail::Binding* binding;
    detail::CastFn cast;
  };
  struct Owned {
    void* obj;
    void (*destroy)(void*);
  };

  template <class T>
  detail::Binding& NewBinding() {
    static_assert(!std::is_const_v<T> && !std::is_reference_v<T> && !std::is_pointer_v<T>,
                  "bind the plain class type");
    detail::Binding& b = OpenBinding(typeid(T), &detail::CastPtr<T, T>);
    b.make = detail::DefaultMaker<T>();
    return b;
  }
  template <class T, class C>
  static void AddContract(detail::Binding& b) {
    static_assert(std::is_base_of_v<C, T>, "every type of Interfaces must be a base of the class");
    for (const auto& c : b.contracts) {
      if (c.type == typeid(C)) return;
    }
    b.contracts.push_back({typeid(C), &detail::CastPtr<C, T>});
  }
  template <class T, class... Is>
  static void AddInterfaceList(detail::Binding& b, TypeList<Is...>) {
    (AddContract<T, Is>(b), ...);
  }
  template <class T>
  static void AddInterfaces(detail::Binding& b) {
    constexpr bool hasList = requires { typename T::Interfaces; };
    static_assert(hasList, "the class lists no `using Interfaces = engine::TypeList<...>;`");
    if constexpr (hasList) AddInterfaceList<T>(b, typename T::Interfaces{});
  }

  detail::Binding& OpenBinding(std::type_index declared, detail::CastFn identity);
  void CloseOpenBinding();
  bool HasLocal(std::type_index type, std::string_view id) const;
  void CheckUsable();
  void* ResolveRaw(std::type_index type, std::string_view id, std::type_index target, bool required);
  void ResolveAllRaw(std::type_index type, std::type_index target, std::vector<void*>& out);
  bool HasBindingRaw(std::type_index type, std::string_view id);
  const IndexEntry* FindLocal(std::type_index type, std::string_view id, std::type_index target) const;
  void* Instance(detail::Binding& b);
  void* Produce(detail::Binding& b, detail::CastFn cast);

  DiContainer* parent_;
  State state_ = State::Installing;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;  // binding order
  detail::Binding* open_ = nullptr;
  std::unordered_map<std::type_index, std::vector<IndexEntry>> index_;
  std::vector<std::unique_ptr<detail::InstanceProvider>> providers_;
  std::map<std::pair<std::type_index, std::string>, detail::InstanceProvider*> singles_;
  std::vector<Owned> owned_;  // creation order
  std::vector<IInitializable*> initializables_;
  std::vector<ITickable*> tickables_;
  std::vector<ILateTickable*> lateTickables_;
  std::vector<IDisposable*> disposables_;
  std::vector<ILateDisposable*> lateDisposables_;
  std::unique_ptr<SignalBus> bus_;
};

}  // namespace engine
