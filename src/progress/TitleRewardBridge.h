#pragma once

#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class PlayerManager;

// Keeps its own record of the titles reached ("TitleReward_Claimed", joined with '|') and
// logs each first one. It pays nothing: the player registry grants the title coins.
class TitleRewardBridge : public engine::Component {
public:
    static constexpr const char* KEY_CLAIMED = "TitleReward_Claimed";

    const std::set<std::string>& Claimed() const { return claimed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadClaimed();
    void HandleTitleUpgraded(const std::string& oldTitle, const std::string& newTitle);

    std::set<std::string> claimed;
    bool loaded = false;
    PlayerManager* subscribed = nullptr;
    engine::EventToken token = 0;
};

}  // namespace game
