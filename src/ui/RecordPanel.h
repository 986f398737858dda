#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
}

namespace game {

class RecordItem;
class StatsManager;

// The match history on the profile screen: the newest finished matches, one row each. While it
// shows it follows the statistics, so a match recorded meanwhile appears at once.
class RecordPanel : public engine::Component {
public:
    // Makes one row under `parent`.
    using ItemTemplate =
        std::function<RecordItem*(engine::SceneObject* parent, const std::string& name)>;

    engine::SceneObject* contentContainer = nullptr;
    // Shown while the list is empty; optional.
    engine::SceneObject* emptyHint = nullptr;
    ItemTemplate recordItemTemplate;
    int maxDisplayCount = 50;
    bool reverseOrder = true;
    std::vector<RecordItem*> recordItemInstances;

    void RefreshRecordList();
    // Activates the list and refreshes it.
    void Show();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void RemoveRows();
    engine::Sequence RebuildLayoutAtEndOfFrame();

    StatsManager* subscribedTo = nullptr;
    engine::EventToken recordedToken = 0;
};

}  // namespace game
