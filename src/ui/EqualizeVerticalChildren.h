#pragma once

#include "engine/Component.h"

namespace game {

// Makes the direct children of a vertical list share its height evenly: each gets a layout
// element with a flexible height of 1 and at least `minHeight`.
class EqualizeVerticalChildren : public engine::Component {
public:
    float minHeight = 80;
    // False: the children's preferred heights are cleared, so only the shares count.
    bool respectPreferredHeight = true;
    bool updateEveryFrame = false;

    void ApplyEqualFlex();

protected:
    void Start() override { ApplyEqualFlex(); }
    void Update() override {
        if (updateEveryFrame) ApplyEqualFlex();
    }
};

}  // namespace game
