#pragma once

#include "engine/Component.h"

namespace engine::ui {

class RectTransform;

// Base of every widget component. Widgets keep plain pointers to other widgets (a button's
// target graphic, a slider's fill); a widget that holds such pointers asks to be told when any
// widget goes away, so none of them ever dangles.
class UiBehaviour : public Component {
public:
    UiBehaviour() = default;
    ~UiBehaviour() override;

    RectTransform* GetRectTransform() const;

protected:
    // Called from the constructor of a widget that overrides ForgetReference.
    void WatchReferences();
    // `gone` is being destroyed: clear every pointer to it.
    virtual void ForgetReference(const Component* gone);

private:
    int watchSlot_ = -1;
};

}  // namespace engine::ui
