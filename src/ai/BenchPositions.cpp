/*
 * Reads benchmark positions from text in two passes: lines are first trimmed and filtered, then
 * taken in groups of one header and n rows. The first row's length fixes n for its board. One
 * malformed line makes the whole parse return none, while text without any position gives an empty
 * list.
 */
#include "ai/BenchPositions.h"

#include <fstream>
#include <sstream>

namespace game {
namespace {

std::string_view Trim(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

std::optional<PieceType> CellOf(char c) {
    if (c == '.') return PieceType::Empty;
    if (c == 'B') return PieceType::Black;
    if (c == 'W') return PieceType::White;
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<BenchPosition>> ParseBenchPositions(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        if (!line.empty() && line.front() != '#') lines.push_back(line);
        // Without a final newline the rest of the text is the last line and is dropped whole; npos
        // + 1 would wrap to 0 and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    std::vector<BenchPosition> positions;
    for (std::size_t i = 0; i < lines.size();) {
        BenchPosition position;
        const std::string_view header = lines[i++];
        if (header == "place B" || header == "place W") {
            position.movingPhase = false;
        } else if (header == "move B" || header == "move W") {
            position.movingPhase = true;
        } else {
            return std::nullopt;
        }
        position.sideToMove = header.back() == 'B' ? PieceType::Black : PieceType::White;
        if (i >= lines.size()) return std::nullopt;
        const int n = static_cast<int>(lines[i].size());
        // A first row "..B." gives n = 4 and needs four lines from i on; checking this here keeps
        // the row loop inside the list.
        if (n < 1 || n > Board::MaxSize || i + n > lines.size()) return std::nullopt;
        position.board = Board(n);
        for (int r = 0; r < n; ++r, ++i) {
            if (static_cast<int>(lines[i].size()) != n) return std::nullopt;
            for (int c = 0; c < n; ++c) {
                const std::optional<PieceType> cell = CellOf(lines[i][c]);
                if (!cell) return std::nullopt;
                position.board(r, c) = *cell;
            }
        }
        positions.push_back(position);
    }
    return positions;
}

std::optional<std::vector<BenchPosition>> LoadBenchPositions(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // The parser's views point into this temporary string, which lives until the call has
    // returned.
    return ParseBenchPositions(text.str());
}

}  // namespace game
