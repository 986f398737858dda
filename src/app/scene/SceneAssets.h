#pragma once

#include <memory>

namespace game::art {
class ArtLibrary;
class AudioLibrary;
}  // namespace game::art

namespace game::scene {

// The generated pictures and sounds the scene shows and plays. They must outlive every world
// built from them.
class SceneAssets {
public:
    // Generates both libraries (the sounds on a second thread).
    SceneAssets();
    ~SceneAssets();
    SceneAssets(const SceneAssets&) = delete;
    SceneAssets& operator=(const SceneAssets&) = delete;

    const art::ArtLibrary& Art() const { return *art; }
    const art::AudioLibrary& Audio() const { return *audio; }
    // For handing the pictures and clips over to the resources registry once the scene is
    // built (the objects stay where they are, so the scene's pointers stay valid).
    art::ArtLibrary& MutableArt() { return *art; }
    art::AudioLibrary& MutableAudio() { return *audio; }

    // One set for the whole process, made on first use.
    static const SceneAssets& Shared();

private:
    std::unique_ptr<art::ArtLibrary> art;
    std::unique_ptr<art::AudioLibrary> audio;
};

}  // namespace game::scene
