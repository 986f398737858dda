#pragma once

#include <cstdint>
#include <string>

#include "economy/StoreEnums.h"
#include "economy/StoreInventorySave.h"
#include "engine/Event.h"

namespace engine {
class World;
}

namespace game {
class PopupMessage;
struct BoardSkinAsset;
struct StoneSkinAsset;
}  // namespace game

namespace game::store {

class StoreCatalog;
struct StoreItemDefinition;

// The store for the whole process: what state each catalog item is in, buying with coins,
// putting an owned item into use (one per kind), returning a kind to its default look, dropping
// expired items, and the events that tell the screens and the match of every change. It also
// drives the once-a-second tick of the countdowns. Main thread only.
class StoreService {
public:
    // Raised after every change of the inventory.
    static inline engine::Event<> OnInventoryChanged;
    // The item now in use of that kind; empty: the default look.
    static inline engine::Event<const std::string&> OnActiveStoneChanged;
    static inline engine::Event<const std::string&> OnActiveBoardChanged;
    static inline engine::Event<> OnSecondTick;

    // The inventory, read from the store and cleaned of expired records on first access.
    static StoreInventorySave& Data();

    static void RegisterCatalog(const StoreCatalog* catalog);
    // Forgets `catalog` if it is the one registered (its owner is going away).
    static void UnregisterCatalog(const StoreCatalog* catalog);
    static bool HasCatalog();
    static const StoreCatalog* GetCatalog();

    static StoreInventoryRecord* GetRecord(const std::string& itemId);
    static StoreItemState GetState(const StoreItemDefinition* def);
    static bool IsOwned(const StoreItemDefinition* def);
    static bool IsActive(const StoreItemDefinition* def);
    // Ticks left; StoreInventoryRecord::PERMANENT_TICKS when permanent; 0 without a record.
    static std::int64_t GetRemaining(const StoreItemDefinition* def);
    static bool HasActive(StoreItemType type);
    static bool IsStoneItem(const std::string& itemId);
    static bool IsBoardItem(const std::string& itemId);
    static std::string GetReason(const StoreItemDefinition* def);

    static bool Purchase(const StoreItemDefinition* def, PopupMessage* popup);
    static bool Use(const StoreItemDefinition* def, PopupMessage* popup);
    static void ClearActive(StoreItemType type, PopupMessage* popup);
    static void CleanupExpired();
    // An ad's reward: `def` for `days` days (0 or less: permanent), put into use in place of the
    // other item of its type the catalog knows. Owned time is never shortened.
    static void GrantFromAd(const StoreItemDefinition& def, int days);

    static std::string GetActiveStoneSkinId();
    static std::string GetActiveBoardSkinId();
    static const StoneSkinAsset* GetActiveStoneSkin();
    static const BoardSkinAsset* GetActiveBoardSkin();
    static void TriggerSkinReapply();
    // Reloads the inventory another writer changed and announces it.
    static void NotifyInventoryChanged();

    // The countdown tick: InitTick once before the first scene, AppendTick for each world (the
    // tick runs at the end of its update phase and goes with the world).
    static void InitTick();
    static void AppendTick(engine::World& world);
    static void Tick();
    static double NextTickTime();

    // Forgets the cached inventory, so the next access reads the store again (a new store).
    static void ForgetCachedInventory();

private:
    static std::string GetActiveIdOf(StoreItemType type);
    static bool IsOfType(const std::string& itemId, StoreItemType type);
    static void RaiseActiveChanged(StoreItemType type, const std::string& itemId);
};

}  // namespace game::store
