// Writes every generated picture as raw RGBA and every clip as WAV into a folder, for looking at
// and listening to them:  art_preview DIR, then
// convert -size WxH -depth 8 rgba:DIR/NAME_WxH.rgba NAME.png
#include <cstdio>
#include <fstream>
#include <string>

#include "art/ArtLibrary.h"
#include "art/AudioLibrary.h"
#include "art/SkinArt.h"
#include "art/WaveFile.h"
#include "engine/SpriteSupply.h"

namespace {

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (out.good()) return true;
    std::fprintf(stderr, "art_preview: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_preview DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    const game::art::ArtLibrary art;
    for (const auto& sprite : art.Sprites()) {
        const std::string path = dir + "/" + sprite->name + "_" + std::to_string(sprite->width) +
                                 "x" + std::to_string(sprite->height) + ".rgba";
        ok = WriteFile(path, sprite->pixels.data(), sprite->pixels.size()) && ok;
    }
    // The store's skins are painted only when held: hold each for as long as it is written.
    const game::art::SkinArt skins;
    for (const auto& sprite : skins.Sprites()) {
        engine::SpriteSupply::Acquire(sprite.get());
        const std::string path = dir + "/" + sprite->name + "_" + std::to_string(sprite->width) +
                                 "x" + std::to_string(sprite->height) + ".rgba";
        ok = WriteFile(path, sprite->pixels.data(), sprite->pixels.size()) && ok;
        engine::SpriteSupply::Release(sprite.get());
    }
    const game::art::AudioLibrary audio;
    for (const auto& clip : audio.Clips()) {
        const auto bytes = game::art::WaveFile::Encode(*clip);
        ok = WriteFile(dir + "/" + clip->name + ".wav", bytes.data(), bytes.size()) && ok;
    }
    return ok ? 0 : 1;
}
