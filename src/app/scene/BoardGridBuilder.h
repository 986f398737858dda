#pragma once

namespace engine {
class SceneObject;
}

namespace game::scene {

class UiKit;

// The two board grids of the match screen, built with the grid builder of the board view: a
// board picture per size with n x n cells laid exactly over the cells drawn on it.
class BoardGridBuilder {
public:
    // The highlight factors that make every overlay 1.2 times its cell on either board.
    static constexpr float kHighlightFactor6x6 = 1.2f;
    static constexpr float kHighlightFactor8x8 = 1.6f;

    struct Roots {
        engine::SceneObject* board6x6 = nullptr;
        engine::SceneObject* board8x8 = nullptr;
    };

    explicit BoardGridBuilder(const UiKit& kit) : kit(kit) {}

    // Both grids, inactive, filling the square `area`.
    Roots Build(engine::SceneObject* area, float side) const;

    // A stone picture is 120 units wide in its cell's space; each grid is scaled so that the
    // drawn stone covers about four fifths of the cell it sits on.
    static float GridScale(int dimension, float side);

private:
    engine::SceneObject* BuildGrid(engine::SceneObject* area, float side, int dimension) const;
    const UiKit& kit;
};

}  // namespace game::scene
