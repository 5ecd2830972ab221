#pragma once
// The inspector's spinner: a textured square turning on a canvas of its own while
// the checks run. Its per-frame turning runs on RoutineRunner, a host kept across
// scenes; the routine ends when the spinner stops or its image is gone.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture2D.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace ZorvanSdk {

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
    // A size x size texture of 32-bit colour with alpha (no mipmaps), every pixel the colour.
    static std::shared_ptr<engine::Texture2D> CreateQquareTexture(int size, engine::Color color);
    // The spinner's turn so far, degrees (for checks).
    float angle() const;

private:
    engine::Routine RotateSpinner(std::shared_ptr<LoadingIndicator> self);
};

}  // namespace ZorvanSdk
