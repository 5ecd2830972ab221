#pragma once
// The inspector's spinner: a square turning on a canvas of its own while the
// checks run. Its per-frame turning runs on RoutineRunner, a host kept across
// scenes; the routine ends when the spinner stops or its image is gone.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace ZorvanSdk {

// A size x size block of 32-bit colour, every pixel the same.
struct SquareTexture {
    int width = 0, height = 0;
    std::vector<engine::Color> pixels;
    bool mipmaps = false;
};

class RoutineRunner : public engine::Component {
public:
    // The host; made (kept across scenes) when there is none or it was destroyed.
    static RoutineRunner* Instance();
    static void ResetStatics();
};

class LoadingIndicator : public std::enable_shared_from_this<LoadingIndicator> {
public:
    static constexpr int kCanvasOrder = 2000;  // above every game canvas; the consoles draw above canvases

    engine::WeakRef<engine::GameObject> canvasObject;
    engine::WeakRef<engine::GameObject> loadingImageObject;
    engine::WeakRef<engine::ui::RectTransform> rectTransform;
    engine::WeakRef<engine::ui::Image> loadingImage;
    float rotationSpeed = 0;
    bool isLoading = false;

    LoadingIndicator();
    void CreateLoadingIndicator();
    void StartLoading();
    void StopLoading();
    static SquareTexture CreateQquareTexture(int size, engine::Color color);
    // The spinner's turn so far, degrees (for checks).
    float angle() const;

private:
    engine::Routine RotateSpinner(std::shared_ptr<LoadingIndicator> self);
    SquareTexture texture_;
};

}  // namespace ZorvanSdk
