/*
 * Turns a separator-joined text into a set of titles and back. The set sorts and drops duplicates,
 * so "b|a||b" parsed and joined again with '|' gives "a|b".
 */
#include "progress/TitleSet.h"

#include <sstream>

namespace game {

std::set<std::string> TitleSet::Parse(const std::string& joined, char separator) {
    std::set<std::string> titles;
    std::stringstream stream(joined);
    std::string part;
    while (std::getline(stream, part, separator))
        if (!part.empty()) titles.insert(part);
    return titles;
}

std::string TitleSet::Join(const std::set<std::string>& titles, char separator) {
    std::string joined;
    for (const std::string& title : titles) {
        if (!joined.empty()) joined += separator;
        joined += title;
    }
    return joined;
}

}  // namespace game
