/*
 * Stores one process-wide callback for cell lookups; unregistering empties it, which IsRegistered
 * then reports as false.
 */
#include "core/BoardViewLookup.h"

#include <utility>

namespace game {

void BoardViewLookup::Register(Lookup lookup) { registered = std::move(lookup); }

void BoardViewLookup::Unregister() { registered = nullptr; }

bool BoardViewLookup::IsRegistered() { return static_cast<bool>(registered); }

}  // namespace game
