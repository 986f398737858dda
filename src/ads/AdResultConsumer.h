#pragma once

#include <string>

#include "ads/AdResult.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace game::ads {

class AdAnalytics;

// Takes every ad outcome: counts it, lets the reward manager grant the reward, and records a
// completed watch on its slot.
class AdResultConsumer : public engine::Component {
public:
    AdAnalytics* analytics = nullptr;

    engine::Event<const std::string&, const AdResult&> OnAdResultReceived;

    void HandleAdResult(const AdResult& result);
};

}  // namespace game::ads
