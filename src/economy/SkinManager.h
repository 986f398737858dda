#pragma once

#include <string>

#include "engine/Component.h"

namespace game {

namespace store {
class StoreCatalog;
}

// Starts the skin system: finds the store catalog (set on the object, or loaded from its resource
// path), registers it with the store service and announces the skins in use, so a match that
// already exists re-skins at once. Built before the other managers.
class SkinManager : public engine::Component {
public:
    // The instance; when none is known yet, the current world is searched once.
    static SkinManager* Instance();

    const store::StoreCatalog* catalog = nullptr;
    std::string catalogResourcePath = "Config/StoreCatalog";
    bool autoLoadCatalog = true;
    bool triggerSkinApplyOnStart = true;

    bool IsInitialized() const { return isInitialized; }
    const std::string& InitializationError() const { return initializationError; }

    void InitializeSkinSystem();
    bool LoadCatalog();
    void RefreshActiveSkins();
    const store::StoreCatalog* GetCatalog() const { return catalog; }
    bool IsSystemReady() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static SkinManager* instance;
    bool isInitialized = false;
    std::string initializationError;
};

}  // namespace game
