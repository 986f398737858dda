#pragma once

// The store's enumerations; their values are stored and must not be renumbered.
namespace game::store {

enum class StoreItemType { Stone = 0, Board = 1 };
enum class StoreDurationType { Days = 0, Permanent = 1 };
enum class StoreAcquireType { Purchase = 0, Ad = 1 };
enum class StoreItemState { Locked = 0, Owned = 1, Active = 2, Expired = 3 };

}  // namespace game::store
