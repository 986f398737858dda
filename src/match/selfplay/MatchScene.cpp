/*
 * Builds the objects a match runs on, in a world without a window, and takes them down again. The
 * constructor runs its steps in a fixed order: settings, sound, progress records, the UIManager,
 * the boards and last the GameManager. Each step adds its top object to roots, which the
 * destructor walks backwards. Sprites and clips belong to the scene and the components are given
 * plain pointers to them, so a picture can be turned back into its highlight type by comparing
 * addresses.
 */
#include "match/selfplay/MatchScene.h"

#include "board/BoardManager.h"
#include "board/GridButtonCreator.h"
#include "economy/CoinManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

MatchScene::MatchScene(engine::World& w) : MatchScene(w, Options{}) {}

MatchScene::MatchScene(engine::World& w, Options options) : world(w) {
    // The settings object the world already has, or a new one.
    settings = GameSettings::Instance();
    roots.push_back(settings->GetSceneObject());
    BuildAudio();
    BuildProgress();
    engine::SceneObject* uiObject = world.CreateObject("UIManager");
    ui = uiObject->AddComponent<UIManager>();
    roots.push_back(uiObject);
    BuildBoard();
    BuildGame(options);
}

MatchScene::~MatchScene() {
    // The object built last goes first. The sprites and clips are members, so they are freed only
    // after this body has run, when none of these objects is left to use them.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        world.DestroyImmediate(*it);
}

const engine::Sprite* MatchScene::MakeSprite(std::string name) {
    // Each sprite has its own heap block, so the returned pointer stays good when the vector
    // grows. Sprites are only added here, so it holds for the life of the scene.
    sprites.push_back(std::make_unique<engine::Sprite>(std::move(name), 4, 4));
    return sprites.back().get();
}

const engine::AudioClip* MatchScene::MakeClip(std::string name) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = std::move(name);
    // Zeros make the clip silent, yet it is not empty.
    clip->samples.assign(441, 0);
    clips.push_back(std::move(clip));
    return clips.back().get();
}

void MatchScene::BuildAudio() {
    // Inactive while it is configured, so that the manager's creation step sees its clips.
    engine::SceneObject* object = world.CreateObject("AudioManager");
    object->SetActive(false);
    engine::AudioSource* music = object->AddComponent<engine::AudioSource>();
    engine::AudioSource* effects = object->AddComponent<engine::AudioSource>();
    audio = object->AddComponent<AudioManager>();
    audio->bgmSource = music;
    audio->sfxSource = effects;
    audio->backgroundMusic = MakeClip("backgroundMusic");
    audio->buttonClickSFX = MakeClip("buttonClickSFX");
    audio->placePieceSFX = MakeClip("placePieceSFX");
    audio->movePieceSFX = MakeClip("movePieceSFX");
    audio->rewardTriggerSFX = MakeClip("rewardTriggerSFX");
    audio->removePieceSFX = MakeClip("removePieceSFX");
    audio->gameWinSFX = MakeClip("gameWinSFX");
    audio->gameLoseSFX = MakeClip("gameLoseSFX");
    audio->form2x2MatrixSFX = MakeClip("form2x2MatrixSFX");
    audio->formSixLineMatrixSFX = MakeClip("formSixLineMatrixSFX");
    audio->transitionPhaseSFX = MakeClip("transitionPhaseSFX");
    audio->move2x2BreakSFX = MakeClip("move2x2BreakSFX");
    audio->sixLineBreakSFX = MakeClip("sixLineBreakSFX");
    object->SetActive(true);
    roots.push_back(object);
}

void MatchScene::BuildProgress() {
    // Statistics before players, the wallet after them, all before the screen controller.
    stats = StatsManager::Instance();
    roots.push_back(stats->GetSceneObject());
    engine::SceneObject* playersObject = world.CreateObject("PlayerManager");
    // Inactive until the list is full, as with the AudioManager, so that activation finds avatar_0
    // to avatar_3 in place.
    playersObject->SetActive(false);
    players = playersObject->AddComponent<PlayerManager>();
    for (int id = 0; id < kAvatarCount; ++id)
        players->avatarSprites.push_back(MakeSprite("avatar_" + std::to_string(id)));
    playersObject->SetActive(true);
    roots.push_back(playersObject);
    engine::SceneObject* walletObject = world.CreateObject("CoinManager");
    wallet = walletObject->AddComponent<CoinManager>();
    roots.push_back(walletObject);
}

void MatchScene::BuildBoard() {
    // The order must follow HighlightType, since HighlightSprite and HighlightOf use the type's
    // number as the index. Slot 0 stands for None and stays null.
    highlights = {nullptr, MakeSprite("highlight_SelectedPiece"), MakeSprite("highlight_ValidMove"),
                  MakeSprite("highlight_LastPlaced"), MakeSprite("highlight_MarkedForRemoval")};
    GridButtonCreator::HighlightSprites cellHighlights{highlights[1], highlights[2], highlights[3],
                                                       highlights[4]};

    engine::SceneObject* object = world.CreateObject("BoardManager");
    board = object->AddComponent<BoardManager>();
    // The field entry points at the BoardManager member that receives the finished root, so one
    // loop body serves both boards.
    const struct {
        const char* name;
        GridButtonCreator::GridSize size;
        engine::SceneObject** field;
    } grids[] = {{"Board6x6", GridButtonCreator::GridSize::Size6x6, &board->board6x6RootGmo},
                 {"Board8x8", GridButtonCreator::GridSize::Size8x8, &board->board8x8RootGmo}};
    for (const auto& grid : grids) {
        engine::SceneObject* root = object->CreateChild(grid.name);
        root->AddComponent<engine::ui::Image>()->sprite =
            MakeSprite(std::string(grid.name) + "_background");
        auto* creator = root->AddComponent<GridButtonCreator>();
        creator->gridSize = grid.size;
        // Size and template have to be in place before CreateGrid, which takes no arguments of its
        // own.
        creator->cellTemplate = GridButtonCreator::DefaultCellTemplate(cellHighlights);
        creator->CreateGrid();
        root->SetActive(false);
        *grid.field = root;
    }
    roots.push_back(object);
}

void MatchScene::BuildGame(const Options& options) {
    engine::SceneObject* object = world.CreateObject("GameManager");
    object->SetActive(false);
    game = object->AddComponent<GameManager>();
    // The default of 3 gives black_0 to black_2 and white_0 to white_2. Both lists grow together,
    // so an index means the same variant in each; a count of zero or less leaves them empty.
    for (int i = 0; i < options.stoneVariants; ++i) {
        game->blackPieceSprites.push_back(MakeSprite("black_" + std::to_string(i)));
        game->whitePieceSprites.push_back(MakeSprite("white_" + std::to_string(i)));
    }
    object->SetActive(true);
    roots.push_back(object);
}

const engine::Sprite* MatchScene::HighlightSprite(HighlightType type) const {
    // A value outside the list gives null, the same result as None, whose slot holds null.
    const auto index = static_cast<std::size_t>(type);
    return index < highlights.size() ? highlights[index] : nullptr;
}

HighlightType MatchScene::HighlightOf(const engine::Sprite* sprite) const {
    // Starts at 1 to pass over the null slot of None. Pictures are compared by address, so another
    // sprite with the same name does not match, and a null sprite gives None.
    for (std::size_t i = 1; i < highlights.size(); ++i) {
        if (sprite && highlights[i] == sprite) return static_cast<HighlightType>(i);
    }
    return HighlightType::None;
}

}  // namespace game
