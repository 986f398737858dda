/*
 * Shares one provider, created on first use, whose lookup ignores the key.
 */
#include "match/TextProvider.h"

namespace game {

TextProvider& TextProvider::Instance() {
    static TextProvider provider;
    return provider;
}

std::optional<std::string> TextProvider::Lookup(std::string_view /*key*/) const {
    return std::nullopt;
}

}  // namespace game
