/*
 * Subscribes the store's tick to the world's after-update event in Awake and ends the subscription
 * in OnDestroy through the stored token.
 */
#include "economy/StoreTickDriver.h"

#include "economy/StoreService.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::store {

void StoreTickDriver::Awake() {
    StoreService::InitTick();
    token = GetSceneObject()->GetWorld().AfterUpdate().Subscribe([] { StoreService::Tick(); });
}

void StoreTickDriver::OnDestroy() {
    GetSceneObject()->GetWorld().AfterUpdate().Unsubscribe(token);
    token = 0;
}

}  // namespace game::store
