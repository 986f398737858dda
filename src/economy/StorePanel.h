#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace game {

class CoinManager;
class PopupMessage;
class StoreItemView;

namespace store {
class StoreCatalog;
}

// The store screen: the catalog's skins on three tabs (stone skins, board skins, and the items
// the player owns), the coin balance, and one item view per item and page, rebuilt whenever the
// inventory changes and counted down once a second.
class StorePanel : public engine::Component {
public:
    enum class TabType { Stone = 0, Board = 1, My = 2 };

    engine::ui::Toggle* tabStoneToggle = nullptr;
    engine::ui::Toggle* tabBoardToggle = nullptr;
    engine::ui::Toggle* tabMyToggle = nullptr;
    engine::ui::ToggleGroup* tabToggleGroup = nullptr;
    engine::SceneObject* pageStoneSkins = nullptr;
    engine::SceneObject* pageBoardSkins = nullptr;
    engine::SceneObject* pageMy = nullptr;
    engine::SceneObject* contentStone = nullptr;
    engine::SceneObject* contentBoard = nullptr;
    engine::SceneObject* contentMy = nullptr;
    engine::SceneObject* emptyTipStone = nullptr;
    engine::SceneObject* emptyTipBoard = nullptr;
    engine::SceneObject* emptyTipMy = nullptr;
    const store::StoreCatalog* catalog = nullptr;
    // Makes an item view under the given container (the scene's template).
    std::function<StoreItemView*(engine::SceneObject* container)> itemViewTemplate;
    engine::ui::Text* coinAmount = nullptr;
    PopupMessage* popupMessage = nullptr;
    engine::ui::Button* closeButton = nullptr;

    TabType currentTab = TabType::Stone;
    std::vector<StoreItemView*> cachedStoneItems;
    std::vector<StoreItemView*> cachedBoardItems;
    std::vector<StoreItemView*> cachedMyItems;

    void ShowTab(TabType tab);
    void BuildItemsFromCatalog();
    void CollectItems();
    void RefreshAll();
    void RefreshViews(const std::vector<StoreItemView*>& views);
    void UpdateEmptyTips();
    void UpdateTabButtons();
    void UpdateCoinDisplay();
    void OnCoinChanged(int newBalance);
    void OnInventoryChangedHandler();
    // Takes every item view out of the container at once and destroys it at the end of the
    // frame: a view whose button is being handled may rebuild the panel, and lives until then.
    void ClearContent(engine::SceneObject* container);
    void ShowToast(const std::string& message);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HoldIcons();
    void ReleaseIcons();
    engine::SceneObject* PageOf(TabType tab) const;

    engine::SceneObject* discarded = nullptr;
    engine::EventToken inventoryToken = 0;
    engine::EventToken tickToken = 0;
    engine::EventToken balanceToken = 0;
    CoinManager* subscribedWallet = nullptr;
    // The icons of the catalog, held (painted) while the panel is open.
    std::vector<const engine::Sprite*> heldIcons;
};

}  // namespace game
