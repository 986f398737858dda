#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdResult.h"
#include "engine/Component.h"

namespace game {
class PopupMessage;
}

namespace game::ads {

class AdResultConsumer;
class AdRewardDisplay;
struct AdSlotConfig;

// Turns every completed ad into its reward: what the slot's configuration says (coins or a
// store skin), else one of the fixed rewards by slot id; then the reward panel shows it. A
// reward that could not be given is not announced as given.
class AdRewardManager : public engine::Component {
public:
    int doubleCoinsReward = 20;
    int continueGameReward = 1;
    AdRewardDisplay* rewardDisplay = nullptr;
    // Says so when a reward could not be given.
    PopupMessage* popupMessage = nullptr;
    // The consumer to listen to; found on the service front's object when not set.
    AdResultConsumer* resultConsumer = nullptr;

    static AdRewardManager* Instance() { return instance; }

    void OnAdResultReceived(const std::string& adSlotId, const AdResult& result);
    // The outcome of a grant: whether anything was given, the coins that were, and whether a coin
    // or skin reward failed (then it is not announced as given).
    struct Grant {
        bool given = false;
        std::optional<int> coins;
        bool failed = false;
    };
    Grant DispatchRewardBySlotId(std::string_view adSlotId);
    Grant GrantReward(std::string_view adSlotId, const AdResult& result);
    std::string GetRewardPreview(std::string_view adSlotId) const;
    bool CanGrantReward(std::string_view adSlotId) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Grant GrantCoins(int amount, const std::string& reason);
    Grant GrantSkin(const AdSlotConfig& config);
    void ReportNotGiven();

    std::uint64_t resultToken = 0;
    static AdRewardManager* instance;
};

}  // namespace game::ads
