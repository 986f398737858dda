#pragma once

#include <set>
#include <string>

namespace game {

// A set of title names stored as one text joined with a separator; reading drops empty parts.
class TitleSet {
public:
    static std::set<std::string> Parse(const std::string& joined, char separator);
    static std::string Join(const std::set<std::string>& titles, char separator);
};

}  // namespace game
