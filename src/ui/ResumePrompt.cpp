/*
 * Offers a stored unfinished match and acts on the answer. OfferIfAny reads and checks the record
 * and holds it in `offered`; Continue takes it from there and hands it to the match controller,
 * while StartNew drops it and deletes the stored one.
 */
#include "ui/ResumePrompt.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/ResumeRecordStore.h"
#include "ui/StartupPage.h"
#include "ui/UIManager.h"

namespace game {

void ResumePrompt::Start() {
    if (continueButton) continueButton->onClick.Subscribe([this] { Continue(); });
    if (newButton) newButton->onClick.Subscribe([this] { StartNew(); });
    if (startupPage) enterToken = startupPage->OnEnterRequested.Subscribe([this] { OfferIfAny(); });
}

void ResumePrompt::OnDestroy() {
    if (startupPage && enterToken) startupPage->OnEnterRequested.Unsubscribe(enterToken);
    enterToken = 0;
}

bool ResumePrompt::IsShown() const { return panelRoot && panelRoot->ActiveSelf(); }

bool ResumePrompt::OfferIfAny() {
    // An earlier offer is dropped first, so a failed read leaves nothing old for Continue to pick
    // up.
    offered.reset();
    ResumeRecordStore::ReadResult stored = ResumeRecordStore::Read();
    // Three outcomes follow: a problem sets the record aside, no record without a problem ends
    // quietly, and a record that passes the check is offered. A missing match controller counts as
    // a problem.
    std::string problem = stored.problem;
    if (stored.record && problem.empty()) {
        GameManager* game = GameManager::Instance();
        problem = game ? game->CheckResumeRecord(*stored.record) : "no match controller";
    }
    if (!problem.empty()) {
        ResumeRecordStore::SetAside(problem);
        return false;
    }
    if (!stored.record) return false;
    offered = std::move(stored.record);
    if (detailText) detailText->text = DescribeMatch(*offered);
    if (panelRoot) panelRoot->SetActive(true);
    return true;
}

void ResumePrompt::Continue() {
    if (panelRoot) panelRoot->SetActive(false);
    GameManager* game = GameManager::Instance();
    if (!offered || !game) return;
    // Taken out and reset before the match resumes, so a second click finds nothing offered and
    // returns.
    const ResumeRecord record = std::move(*offered);
    offered.reset();
    UIManager* ui = UIManager::Instance();
    // The match screen is shown before the resume is tried; if that fails, the player is sent back
    // to the main menu.
    if (ui) ui->ShowResumedMatch(record.gameMode);
    std::string problem;
    if (!game->ResumeMatch(record, &problem)) {
        ResumeRecordStore::SetAside(problem);
        if (ui) ui->ShowMainMenu();
    }
}

void ResumePrompt::StartNew() {
    if (panelRoot) panelRoot->SetActive(false);
    offered.reset();
    ResumeRecordStore::Delete(true);
}

std::string ResumePrompt::DescribeMatch(const ResumeRecord& record) {
    const char* mode = record.gameMode == GameMode::LocalVsAI ? "人机对战" : "双人对战";
    const char* size = record.boardSize == BoardSize::Size6x6 ? "6×6" : "8×8";
    const char* phase = "走棋阶段";
    // The state matters only while placing: the two transition states read 中转阶段, the others 放置阶段.
    if (record.rules.isPlacingPhase) {
        const bool transition = record.state == GameState::TransitionPhase ||
                                record.state == GameState::RemovingMarkedAutomatically;
        phase = transition ? "中转阶段" : "放置阶段";
    }
    // Rounded down to whole seconds; minutes do not roll over into hours, so 3725.8 seconds read
    // 62分05秒.
    const int seconds = static_cast<int>(std::floor(record.totalGameTime));
    char time[32];
    std::snprintf(time, sizeof time, "%02d分%02d秒", seconds / 60, seconds % 60);
    return std::string(mode) + " · " + size + " · " + phase + " · 已用时 " + time;
}

}  // namespace game
