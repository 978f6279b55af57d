#pragma once
// BindingBuilder<B, P>: the fluent tail of one bind statement. B is the bound type (Bind<B>(),
// BindInterfacesTo<B>()), P the type of the object handed out (D after To<D>(), else B).
//
//   c.Bind<IFoo>().To<Foo>().AsSingle();
//   c.BindInterfacesAndSelfTo<Foo>().AsSingle().NonLazy();
//   c.Bind<Mover>().WithId("toCenterMover").FromInstance(&mover);
//   c.Bind<BossHealthbar>().FromInstance(&candyBar).WhenInjectedInto<CandyBossHealthbarActivator>();
//   c.Bind<LevelController::Settings>().FromInstance(&settings.levelSettings).IfNotBound();
//
// Sources: the default (and AsSingle) is one object per container, created with P's default
// constructor on first request (or at Start for NonLazy and lifecycle bindings), then injected; single
// bindings of the same P and id share that object. FromInstance hands out an object owned elsewhere,
// never injected by the container (scene objects are injected by their scene). FromMethod calls the
// method once, on first request; the container owns the result and does not inject it.
// A builder is valid only until the next bind statement of its container.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/di/Binding.h"
#include "engine/di/DiError.h"
#include "engine/di/Injector.h"

namespace engine {

namespace detail {

template <class P>
MakeFn DefaultMaker() {
  if constexpr (std::is_default_constructible_v<P> && !std::is_abstract_v<P>) {
    return [](DiContainer& container, InstanceProvider& provider) {
      auto obj = std::make_unique<P>();
      Adopt(container, obj.get(), &DeleteAs<P>);
      P* raw = obj.release();
      provider.instance = raw;
      InjectObject(container, *raw, typeid(P));
    };
  } else {
    return {};
  }
}

}  // namespace detail

template <class B, class P = B>
class BindingBuilder {
public:
  explicit BindingBuilder(detail::Binding& binding) : b_(&binding) {}

  // Hands out a D (derived from B) in place of a B.
  template <class D>
  BindingBuilder<B, D> To() {
    static_assert(std::is_same_v<B, P>, "To<> may be given once per binding");
    static_assert(std::is_base_of_v<B, D>, "To<D>() needs D derived from the bound type");
    Open();
    if (b_->sourceGiven) Fail("To<> must come before FromInstance / FromMethod");
    b_->provided = typeid(D);
    b_->upcast = &detail::CastPtr<B, D>;
    b_->make = detail::DefaultMaker<D>();
    return BindingBuilder<B, D>(*b_);
  }

  // One object per container; this is also the default, so it only documents intent.
  BindingBuilder& AsSingle() {
    Open();
    return *this;
  }

  BindingBuilder& FromInstance(P* obj) {
    SetSource();
    if (obj == nullptr) Fail("FromInstance was given no object (check the installer's field)");
    b_->source = detail::Binding::Source::Instance;
    b_->instance = obj;
    b_->make = nullptr;
    return *this;
  }

  BindingBuilder& FromMethod(std::function<std::unique_ptr<P>(DiContainer&)> method) {
    static_assert(!std::is_polymorphic_v<P> || std::has_virtual_destructor_v<P>,
                  "FromMethod: the container deletes the result as P, so P needs a virtual destructor");
    SetSource();
    if (!method) Fail("FromMethod was given an empty function");
    b_->source = detail::Binding::Source::Method;
    b_->make = [method = std::move(method)](DiContainer& container, detail::InstanceProvider& provider) {
      std::unique_ptr<P> obj = method(container);
      if (!obj) {
        throw DiError("DI: the FromMethod function of '" + DiError::TypeName(typeid(P)) +
                      "' returned nothing; it must return a new object");
      }
      detail::Adopt(container, obj.get(), &detail::DeleteAs<P>);
      provider.instance = obj.release();
    };
    return *this;
  }

  // Resolvable only together with this id (Injector::GetId, DiContainer::ResolveId).
  BindingBuilder& WithId(std::string id) {
    Open();
    b_->id = std::move(id);
    return *this;
  }

  // Resolvable only when injecting into an object whose exact (dynamic) type is one of Xs. Where
  // such a binding and an unconditional one both answer, this one wins.
  template <class... Xs>
  BindingBuilder& WhenInjectedInto() {
    static_assert(sizeof...(Xs) > 0, "WhenInjectedInto needs at least one type");
    Open();
    (b_->whenInjectedInto.push_back(typeid(Xs)), ...);
    return *this;
  }

  // Created at Start even if nobody asks for it.
  BindingBuilder& NonLazy() {
    Open();
    b_->nonLazy = true;
    return *this;
  }

  // Drops each contract that already has a binding with the same id in this container (parent
  // containers do not count); drops the whole binding when none is left.
  BindingBuilder& IfNotBound() {
    Open();
    b_->ifNotBound = true;
    return *this;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw DiError("DI: binding of '" + DiError::TypeName(b_->declared) + "': " + what);
  }
  void Open() const {
    if (b_->closed) Fail("changed after the next bind statement; finish each binding in one statement");
  }
  void SetSource() {
    Open();
    if (b_->sourceGiven) Fail("given two sources (FromInstance / FromMethod)");
    b_->sourceGiven = true;
  }

  detail::Binding* b_;
};

}  // namespace engine
