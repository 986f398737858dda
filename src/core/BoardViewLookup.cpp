#include "core/BoardViewLookup.h"

#include <utility>

namespace game {
namespace {

BoardViewLookup::Lookup& Registered() {
    static BoardViewLookup::Lookup lookup;
    return lookup;
}

}  // namespace

void BoardViewLookup::Register(Lookup lookup) { Registered() = std::move(lookup); }

void BoardViewLookup::Unregister() { Registered() = nullptr; }

bool BoardViewLookup::IsRegistered() { return static_cast<bool>(Registered()); }

BoardCell* BoardViewLookup::GetLogicalCell(int row, int col) {
    const Lookup& lookup = Registered();
    return lookup ? lookup(row, col) : nullptr;
}

}  // namespace game
