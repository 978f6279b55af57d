/*
 * Forwards its own Start to a linked controller, or logs an error naming the object when the link
 * is empty.
 */
#include "game/combat/SalvoActivator.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/SalvoController.h"

namespace game {

void SalvoActivator::Describe(engine::TypeBuilder<SalvoActivator>& t) { t.Field("salvoController", &SalvoActivator::salvoController); }

void SalvoActivator::Start() {
  // SalvoController::Awake switches the guns off, so this activation has to come after it to last.
  if (SalvoController* salvo = salvoController.Get()) salvo->ActivateMechanics();
  else engine::Log::Error("SalvoActivator on {} has no salvo controller", gameObject().Path());
}

}  // namespace game
