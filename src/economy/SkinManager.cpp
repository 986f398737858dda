/*
 * Brings up the skin system when its component wakes and takes it down when that component is
 * destroyed. The first copy to wake becomes the shared instance, finds a catalog, registers it
 * with StoreService and only then asks for the skins to be reapplied. A failed load leaves
 * isInitialized false, which turns later refresh requests into a logged warning.
 */
#include "economy/SkinManager.h"

#include "economy/StoreCatalog.h"
#include "economy/StoreService.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {

using engine::Log;
using store::StoreService;

SkinManager* SkinManager::instance = nullptr;

// A copy found by the search is returned but not stored. Only Awake sets the instance, so calls
// made before then search the world again.
SkinManager* SkinManager::Instance() {
    if (instance) return instance;
    if (engine::World* world = engine::World::Current()) {
        for (const auto& root : world->Roots()) {
            if (SkinManager* found = root->GetComponentInChildren<SkinManager>(true)) return found;
        }
    }
    Log::Error("[SkinManager] 场景中未找到 SkinManager 实例！皮肤系统将无法正常工作");
    return nullptr;
}

void SkinManager::Awake() {
    // A second copy stops here, before it can load or register a catalog.
    if (instance && instance != this) {
        Log::Warning("[SkinManager] 检测到重复实例，销毁 " + Object().Name());
        Object().GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    InitializeSkinSystem();
}

void SkinManager::OnDestroy() {
    // A destroyed duplicate also comes through here; without this check it would unregister the
    // catalog the real instance still uses.
    if (instance != this) return;
    instance = nullptr;
    StoreService::UnregisterCatalog(catalog);
}

void SkinManager::InitializeSkinSystem() {
    if (!LoadCatalog()) {
        initializationError = "无法加载 StoreCatalog 资源";
        Log::Error("[SkinManager] 初始化失败：" + initializationError);
        return;
    }
    StoreService::RegisterCatalog(catalog);
    isInitialized = true;
    if (triggerSkinApplyOnStart) StoreService::TriggerSkinReapply();
}

bool SkinManager::LoadCatalog() {
    // A catalog already set on the object wins, and the path is then not tried.
    if (!catalog && autoLoadCatalog && !catalogResourcePath.empty()) {
        catalog = engine::Resources::Load<store::StoreCatalog>(catalogResourcePath);
        if (!catalog) {
            Log::Warning("[SkinManager.LoadCatalog] 无法从资源路径加载 catalog: " +
                         catalogResourcePath);
        }
    }
    if (!catalog) {
        Log::Error(
            "[SkinManager.LoadCatalog] 没有 catalog：请在 SkinManager 上设置 catalog，或开启 "
            "autoLoadCatalog 并提供有效的 catalogResourcePath");
        return false;
    }
    return true;
}

void SkinManager::RefreshActiveSkins() {
    if (!isInitialized) {
        Log::Warning("[SkinManager.RefreshActiveSkins] 皮肤系统未初始化，操作已忽略");
        return;
    }
    StoreService::TriggerSkinReapply();
}

bool SkinManager::IsSystemReady() const { return isInitialized && StoreService::HasCatalog(); }

}  // namespace game
