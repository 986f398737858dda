#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "art/ArtLibrary.h"
#include "art/AudioLibrary.h"
#include "art/WaveFile.h"

namespace {

// Writes every picture as raw RGBA into the folder named by FANGZHEN_ART_PREVIEW, for looking
// at them (convert -size WxH -depth 8 rgba:file.rgba file.png). Skipped otherwise.
TEST(ArtPreview, WritesRawPicturesWhenAsked) {
    const char* dir = std::getenv("FANGZHEN_ART_PREVIEW");
    if (!dir || !*dir) GTEST_SKIP() << "set FANGZHEN_ART_PREVIEW to a folder to write previews";
    const game::art::ArtLibrary art;
    for (const auto& sprite : art.Sprites()) {
        const std::string path = std::string(dir) + "/" + sprite->name + "_" +
                                 std::to_string(sprite->width) + "x" +
                                 std::to_string(sprite->height) + ".rgba";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(sprite->pixels.data()),
                  static_cast<std::streamsize>(sprite->pixels.size()));
        ASSERT_TRUE(out.good()) << path;
    }
}

// Writes every clip as a WAV file into the folder named by FANGZHEN_ART_PREVIEW.
TEST(ArtPreview, WritesWaveFilesWhenAsked) {
    const char* dir = std::getenv("FANGZHEN_ART_PREVIEW");
    if (!dir || !*dir) GTEST_SKIP() << "set FANGZHEN_ART_PREVIEW to a folder to write previews";
    const game::art::AudioLibrary audio;
    for (const auto& clip : audio.Clips()) {
        const auto bytes = game::art::WaveFile::Encode(*clip);
        const std::string path = std::string(dir) + "/" + clip->name + ".wav";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }
}

}  // namespace
