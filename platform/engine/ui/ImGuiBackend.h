#pragma once
// The immediate-mode GUI in the window, through Dear ImGui's SDL2 and
// SDL_Renderer backends.
//
//   ImGuiBackend gui;
//   gui.Init(window, renderer);           // registers draw layer 10000
//   gui::Gui::SetBackend(&gui);            // the engine's GUI pass then drives it
//   while (SDL_PollEvent(&e)) gui.ProcessEvent(e);
//   ... engine.Step();  DrawLayers::DrawAll(target) renders it after the canvases.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ui/Gui.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::gui {

class ImGuiBackend : public IGuiBackend {
public:
    ImGuiBackend() = default;
    ~ImGuiBackend() override;
    ImGuiBackend(const ImGuiBackend&) = delete;
    ImGuiBackend& operator=(const ImGuiBackend&) = delete;

    bool Init(SDL_Window* window, SDL_Renderer* renderer);
    void Shutdown();
    bool initialized() const { return init_; }
    // True when the GUI takes the event (the pointer is on a GUI item).
    bool ProcessEvent(const SDL_Event& e);
    bool WantsPointer() const { return wantsPointer_; }
    // Draws the last finished pass into the renderer.
    void Render();
    // Equal for passes that draw the same.
    uint64_t DrawSignature() const;

    void BeginFrame() override;
    void EndFrame() override;
    void BeginVertical() override;
    void EndVertical() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    bool Button(const std::string& label, const Style& style, const Options& options) override;
    void Label(const GuiRect& rect, const std::string& text, const Style& style) override;
    Vec2 BeginScrollView(Vec2 position, const Options& options) override;
    void EndScrollView() override;
    void TextArea(const std::string& text, const Style& style, const Options& options) override;
    std::string TextField(const std::string& text, const Style& style, const Options& options) override;
    void LayoutLabel(const std::string& text, const Style& style, const Options& options) override;
    bool PointerDrag(Vec2& delta) const override;

private:
    enum class Group { Vertical, Horizontal, Scroll };
    struct Open {
        Group kind;
        int items = 0;
    };
    void BeforeItem();
    float ItemWidth(const Style& style, const Options& o, float content) const;
    bool Active() const { return init_ && frameOpen_; }

    bool init_ = false;
    bool frameOpen_ = false;
    bool haveDrawData_ = false;
    bool wantsPointer_ = false;
    bool scrollHovered_ = false;
    int nextId_ = 0;
    std::vector<Open> open_;
    std::vector<Vec2> scrollReturned_;
    int scrollIndex_ = 0;

    // A text area's parsed lines and their heights, kept while its text, colour,
    // width and size stay the same: a long console lays out once, then draws only
    // the lines in view.
    struct TextCache {
        std::string text;
        Color base;
        struct Line {
            std::string shown;
            Color color;
            float width = -1, height = -1;  // measured at the cache's font size and wrap width
        };
        std::vector<Line> lines;
        std::vector<float> tops;  // y of each line from the area's top; one more: the total
        float naturalWidth = 0;   // the widest line, unwrapped
        float wrapWidth = -1, fontScale = -1;
        bool widthsMeasured = false, heightsMeasured = false;
    };
    std::vector<TextCache> textCaches_;
    int textIndex_ = 0;
    // Parses changed text, reusing the lines a console keeps between entries.
    static void UpdateLines(TextCache& cache, const std::string& text, Color base);
    static void MeasureWidths(TextCache& cache);
    static void MeasureHeights(TextCache& cache, float wrapWidth);
    void DrawCachedLines(TextCache& cache);

public:
    // Lines laid out and drawn by the last pass's text areas (for checks).
    int linesDrawn() const { return linesDrawn_; }
    // A text area's lines as shown, and how many lines were parsed anew so far (for checks).
    std::vector<std::pair<std::string, Color>> textAreaLines(size_t area) const;
    int linesParsed() const { return linesParsed_; }

private:
    int linesDrawn_ = 0;
    static inline int linesParsed_ = 0;
};

}  // namespace engine::gui
