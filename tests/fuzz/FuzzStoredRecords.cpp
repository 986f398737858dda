// libFuzzer target: every stored record's loader. The input fills keys of the preference store
// (each record: a key number, a type, a length, the bytes), then the whole game scene comes up on
// it and runs a few frames, as at a start with a damaged or hand-edited store. A key that a later
// feature stores belongs in the list below.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace {

const char* const kKeys[] = {
    // settings, music
    "BoardSize",
    "GameMode",
    "BGMVolume",
    "SFXVolume",
    "AIDifficulty",
    "LineRewardLimit",
    "Language",
    "CasualMode",
    "MusicVolume",
    // statistics and history
    "GameStats_v2",
    "GameHistoryCount",
    "GameRecord_0",
    "GameRecord_1",
    "GameRecord_49",
    // players and titles
    "MainPlayer",
    "PlayerCount",
    "Player_0",
    "Player_1",
    "LocalPlayer2Id",
    "RewardedTitles",
    "TitleReward_Claimed",
    // coins, store, sign-in
    "CoinsBalance",
    "DailyCounter_chat_20261223",
    "StoreInventoryV1",
    "SignIn_LastDate",
    "SignIn_DayIndex",
    "SignIn_ConsecutiveDays",
    // ads
    "AdData",
    "AdDataLastReset",
    "AdAnalytics",
    "AdSlot_main",
    "AdLastWatched_main",
    // match hand-over
    "ShouldEnterTransitionAfterMarking",
    "LastMovePlayer",
    "InitialPiecesToMarkTarget",
    "InitialPiecesToRemoveTarget",
    // learning
    "AI_WEIGHTS_squareScore",
    "AI_WEIGHTS_lineScore",
    "AI_GAME_COUNT",
    "AI_GAME_HISTORY0",
    "AI_GAME_HISTORY1",
    "PLAYER_BEHAVIOR_CHARACTERISTICS",
    "PLAYER_BEHAVIOR_HISTORY",
    "PLAYER_GAME_COUNT",
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::map<std::string, engine::PrefValue> Decode(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, engine::PrefValue> values;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::string key = kKeys[data[at] % kKeyCount];
        const std::uint8_t type = data[at + 1] % 3;
        std::size_t length = data[at + 2];
        at += 3;
        if (length > size - at) length = size - at;
        const std::string bytes(reinterpret_cast<const char*>(data + at), length);
        at += length;
        if (type == 0) {
            std::int32_t number = 0;
            for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
                number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) << 8 |
                                                   static_cast<unsigned char>(bytes[i]));
            values[key] = static_cast<int>(number);
        } else if (type == 1) {
            std::uint32_t bits = 0;
            for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
                bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
            float number;
            static_assert(sizeof number == sizeof bits);
            __builtin_memcpy(&number, &bits, sizeof number);
            values[key] = number;
        } else {
            values[key] = bytes;
        }
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game's log lines are not what is under test (and cost time).
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>(Decode(data, size)));
    {
        engine::World world;
        game::scene::BuildGameScene(world);
        for (int frame = 0; frame < 3; ++frame)
            world.Step(1.f / 60.f);
    }
    engine::Prefs::SetBackend(nullptr);
    return 0;
}
