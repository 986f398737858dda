/*
 * Builds the rows of the match history and rebuilds them when a game is recorded while the
 * component is enabled. Enabling subscribes to the statistics; disabling or destroying
 * unsubscribes. A refresh drops the old rows, makes new ones from a copy of the history and
 * schedules a layout pass.
 */
#include "ui/RecordPanel.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "progress/StatsManager.h"
#include "ui/RecordItem.h"

namespace game {

// Rows are not made here: the objects are still being activated.
void RecordPanel::OnEnable() { Subscribe(); }

void RecordPanel::OnDisable() { Unsubscribe(); }

void RecordPanel::OnDestroy() {
    Unsubscribe();
    // The rows lie below this object and go with it.
    recordItemInstances.clear();
}

void RecordPanel::Subscribe() {
    // Dropping an earlier subscription first keeps a repeated call from refreshing the list twice
    // per match.
    Unsubscribe();
    StatsManager* stats = StatsManager::Existing();
    if (!stats) return;
    subscribedTo = stats;
    recordedToken =
        stats->OnGameRecorded.Subscribe([this](const GameRecord*) { RefreshRecordList(); });
}

void RecordPanel::Unsubscribe() {
    // A statistics store that went first took its subscribers with it.
    if (subscribedTo && subscribedTo == StatsManager::Existing())
        subscribedTo->OnGameRecorded.Unsubscribe(recordedToken);
    // With both cleared a second call does nothing, as when OnDestroy follows OnDisable.
    subscribedTo = nullptr;
    recordedToken = 0;
}

void RecordPanel::Show() {
    // Activation comes first because the refresh starts its layout sequence only on an active,
    // enabled component.
    Object().SetActive(true);
    RefreshRecordList();
}

void RecordPanel::RemoveRows() {
    engine::World& world = Object().GetWorld();
    for (RecordItem* row : recordItemInstances)
        world.DestroyImmediate(row->GetSceneObject());
    recordItemInstances.clear();
}

void RecordPanel::RefreshRecordList() {
    RemoveRows();
    // Set before the early return, so a panel without statistics, container or template still
    // reads as empty.
    if (emptyHint) emptyHint->SetActive(true);
    const StatsManager* stats = StatsManager::Existing();
    if (!stats || !contentContainer || !recordItemTemplate) return;
    const std::vector<GameRecord> history = stats->GetAllGameHistory();
    const int count = static_cast<int>(history.size());
    const int shown = std::min(count, maxDisplayCount);
    for (int i = 0; i < shown; ++i) {
        // With 60 matches and a limit of 50, reverseOrder takes indexes 59 down to 10; otherwise 0
        // to 49 are taken.
        const GameRecord& record = history[reverseOrder ? count - 1 - i : i];
        RecordItem* row = recordItemTemplate(contentContainer, engine::Format("RecordItem_{0}", i));
        if (!row) continue;
        row->Setup(&record);
        recordItemInstances.push_back(row);
    }
    if (emptyHint) emptyHint->SetActive(recordItemInstances.empty());
    if (IsActiveAndEnabled()) StartSequence(RebuildLayoutAtEndOfFrame());
}

engine::Sequence RecordPanel::RebuildLayoutAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (contentContainer)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(contentContainer->Transform());
}

}  // namespace game
