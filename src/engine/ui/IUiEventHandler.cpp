/*
 * Hooks the destruction of every handler, so derived classes need no cleanup call.
 */
#include "engine/ui/IUiEventHandler.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

IUiEventHandler::~IUiEventHandler() { EventSystem::ForgetHandler(this); }

}  // namespace engine::ui
