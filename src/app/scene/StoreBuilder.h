#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game {
class PopupMessage;
class StorePanel;
class StoreItemView;
}  // namespace game

namespace game::store {
class StoreCatalog;
}

namespace game::scene {

// The store: an overlay over whatever screen opened it (the main menu, or a running match from
// its skin button), with the coin balance, three tabs of item views in scrolling lists, and the
// template every item view is made from. Built hidden; UIManager::ShowStore opens it.
class StoreBuilder : public ScreenBuilder {
public:
    StoreBuilder(const UiKit& kit, UIManager& ui, const store::StoreCatalog* catalog,
                 PopupMessage* popup)
        : ScreenBuilder(kit, ui), catalog(catalog), popup(popup) {}

    engine::SceneObject* Build(engine::SceneObject* canvas) override;
    StorePanel* Panel() const { return panel; }

    // The slot of the store's daily coin button (its own completion pays the coins).
    static constexpr const char* kStoreCoinsSlot = "store_daily_coins";

    // One item view, laid out as a row of the list under `container`.
    static StoreItemView* MakeItemView(const UiKit& kit, engine::SceneObject* container);

private:
    // A scrolling page of the list with its empty-page hint; returns the list's content.
    engine::SceneObject* BuildPage(engine::SceneObject* parent, const char* name, const char* tip,
                                   engine::SceneObject** page, engine::SceneObject** tipObject);
    // The daily coin button beside 返回: an ad a watch, five a local day.
    void BuildCoinButton(engine::SceneObject* box) const;

    const store::StoreCatalog* catalog;
    PopupMessage* popup;
    StorePanel* panel = nullptr;
};

}  // namespace game::scene
