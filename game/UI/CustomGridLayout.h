#pragma once
// A grid whose short last line is aligned on its own by the child alignment
// (centred under a centred grid) instead of starting in the first column.
#include "platform/engine/ui/Layout.h"

namespace game {

class CustomGridLayout : public engine::ui::GridLayoutGroup {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace game
