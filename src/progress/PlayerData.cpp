#include "progress/PlayerData.h"

#include <cstdint>
#include <random>

namespace game {

PlayerData::PlayerData() : playerId(NewPlayerId()) {}

PlayerData::PlayerData(std::string name, int avatar)
    : playerId(NewPlayerId()), playerName(std::move(name)), avatarId(avatar) {}

std::string PlayerData::NewPlayerId() {
    // Not the game's seeded randomness: two runs with one seed must not make the same id.
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        const std::uint64_t word = i < 16 ? high : low;
        id += kHex[(word >> (60 - 4 * (i % 16))) & 0xF];
    }
    return id;
}

std::string PlayerData::Problem() const { return playerId.empty() ? "玩家ID为空" : ""; }

}  // namespace game
