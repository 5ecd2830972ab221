#pragma once
// A two-colour gradient over a UI graphic's vertices, vertical or horizontal,
// replacing the vertices' own colours.
#include "platform/engine/ui/Mesh.h"

namespace game {

class Gradient2 : public engine::ui::BaseMeshEffect {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    engine::ui::Color32 StartColor{255, 255, 255, 255};
    engine::ui::Color32 EndColor{0, 0, 0, 255};

    void ModifyMesh(std::vector<engine::ui::UIVertex>& triangles) override;
};

}  // namespace game
