#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "art/BoardGeometry.h"
#include "engine/Sprite.h"

namespace engine {
struct AudioClip;
}  // namespace engine

namespace game::art {
class ArtLibrary;
class AudioLibrary;
class SkinArt;
}  // namespace game::art

namespace game::scene {

class SkinAssets;

// The generated pictures and sounds the scene shows and plays. They must outlive every world
// built from them.
class SceneAssets {
public:
    // AtOnce makes everything before returning. Later paints each picture when it is first
    // drawn (what the first screen shows, before the first frame; the rest as it comes on screen)
    // and leaves the music out: StartCompletion composes it on a worker thread and
    // TakeCompletion hands it over.
    enum class Completion { AtOnce, Later };
    // Silent synthesizes no sound at all: without a sound device nothing would play it.
    enum class Sound { Played, Silent };

    // Generates both libraries (the sounds on a second thread), with boards of boardSize pixels.
    // Later takes the first screen's pictures from firstScreen when they were painted ahead
    // (art::ArtLibrary::PaintFirstScreen).
    explicit SceneAssets(Completion completion = Completion::AtOnce,
                         int boardSize = art::BoardGeometry::kPictureSize,
                         Sound sound = Sound::Played,
                         std::vector<std::unique_ptr<engine::Sprite>> firstScreen = {});

    // The board picture size for a window of that many pixels (the boards' size on screen).
    static int BoardPictureSize(float windowWidth, float windowHeight);
    ~SceneAssets();
    SceneAssets(const SceneAssets&) = delete;
    SceneAssets& operator=(const SceneAssets&) = delete;

    const art::ArtLibrary& Art() const { return *art; }
    const art::AudioLibrary& Audio() const { return *audio; }
    // The store's skins: pictures painted when first held, and the game's skin assets.
    const art::SkinArt& SkinArt() const { return *skinArt; }
    const SkinAssets& Skins() const { return *skins; }
    // For handing the clips over to the resources registry once the scene is built (the
    // objects stay where they are, so the scene's pointers stay valid).
    art::ArtLibrary& MutableArt() { return *art; }
    art::AudioLibrary& MutableAudio() { return *audio; }

    // Later: starts composing the music on a worker thread when it will be heard.
    void StartCompletion(bool composeMusic = true);
    // True from construction with Later until TakeCompletion has handed everything over.
    bool CompletionPending() const { return pending; }
    // Main thread. Once the worker is done, the music. Null while the worker runs, before
    // StartCompletion, when nothing is pending and when the music was not composed.
    std::unique_ptr<engine::AudioClip> TakeCompletion();

    // One set for the whole process, made on first use.
    static const SceneAssets& Shared();

private:
    std::unique_ptr<art::ArtLibrary> art;
    std::unique_ptr<art::AudioLibrary> audio;
    std::unique_ptr<art::SkinArt> skinArt;
    std::unique_ptr<SkinAssets> skins;

    bool pending = false;
    std::thread worker;
    std::atomic<bool> workerDone{false};
    std::unique_ptr<engine::AudioClip> composedMusic;
};

}  // namespace game::scene
