#pragma once
// A compile-time list of types. A class tells the container what it implements with
//   using Interfaces = engine::TypeList<IUpgradeRetriever, engine::IInitializable>;
// BindInterfacesTo / BindInterfacesAndSelfTo read that alias. A derived class inherits its base's
// list; redeclare it to add interfaces.

namespace engine {

template <class... Ts>
struct TypeList {};

}  // namespace engine
