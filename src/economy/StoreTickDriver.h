#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace game::store {

// Runs the store's once-a-second tick at the end of its world's update phase, for as long as the
// world (and this object in it) exists. A new one sets the next tick a second ahead, as a newly
// loaded scene does.
class StoreTickDriver : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken token = 0;
};

}  // namespace game::store
