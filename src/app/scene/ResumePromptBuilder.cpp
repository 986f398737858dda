/*
 * Lays out the continue-or-restart prompt over the canvas and wires it to a ResumePrompt
 * component. Build makes an overlay, puts a parchment panel with icon, title, detail line and two
 * buttons in it, hides the overlay root and then hands those pieces to the controller. The detail
 * line starts empty, so its text has to be set before the prompt is shown.
 */
#include "app/scene/ResumePromptBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ResumePrompt.h"

namespace game::scene {

namespace {

constexpr float kPanelWidth = 900;
// Centred on the 1080 by 1920 reference canvas: 90 + 900 + 90 across, 620 + 680 + 620 down. The
// rectangles below are relative to this panel.
constexpr engine::Rect kPanel{90, 620, kPanelWidth, 680};
constexpr engine::Rect kIcon{380, 50, 140, 140};
constexpr engine::Rect kTitle{0, 210, kPanelWidth, 100};
constexpr engine::Rect kDetail{40, 330, kPanelWidth - 80, 120};
constexpr engine::Rect kContinue{70, 500, 360, 120};
// The buttons span 70-430 and 470-830, leaving a 40 gap and equal margins of 70.
constexpr engine::Rect kNew{470, 500, 360, 120};

}  // namespace

ResumePrompt* ResumePromptBuilder::Build(engine::SceneObject* canvas,
                                         StartupPage* startupPage) const {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "resumePrompt", &root);
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, kPanel)->GetSceneObject();
    kit.Image(panel, "Icon", art::names::kLogo, kIcon);
    UiKit::Label(panel, "resumeTitleText", "上局未完成", kTitle, style::kHeadingSize, style::kInk,
                 engine::ui::TextAnchor::MiddleCenter, true);
    engine::ui::Text* detail =
        UiKit::Label(panel, "resumeDetailText", "", kDetail, style::kBodySize, style::kMutedInk);
    // With rich text off, markup-like characters in the description show as plain text.
    detail->supportRichText = false;
    engine::ui::Button* resume =
        kit.Button(panel, "resumeContinueButton", "继续上局", ButtonLook::Gold, kContinue);
    engine::ui::Button* fresh =
        kit.Button(panel, "resumeNewButton", "新开一局", ButtonLook::Ivory, kNew);

    root->SetActive(false);
    // The controller lives outside the overlay, so it is alive while the prompt is hidden.
    ResumePrompt* prompt = canvas->AddComponent<ResumePrompt>();
    // These fields are set only after AddComponent returns, so code the component runs while being
    // added cannot rely on them.
    prompt->panelRoot = root;
    prompt->detailText = detail;
    prompt->continueButton = resume;
    prompt->newButton = fresh;
    prompt->startupPage = startupPage;
    return prompt;
}

}  // namespace game::scene
