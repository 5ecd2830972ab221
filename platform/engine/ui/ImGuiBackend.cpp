/*
 * Draws an immediate-mode GUI through Dear ImGui inside one undecorated host window that covers
 * the display. BeginFrame opens the ImGui frame and that window, widget calls add items to it, and
 * EndFrame turns the result into draw data. A draw layer registered by Init later hands that data
 * to the SDL renderer through Render, with DrawSignature as a fingerprint of its content. Open
 * groups live on a stack that decides whether items flow down or sideways. Item ids, scroll
 * positions and parsed text are matched between passes by call order, so a caller has to issue its
 * widgets in a steady order for state to stay with the right one.
 */
#include "platform/engine/ui/ImGuiBackend.h"

#include <cstring>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Draw.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RichText.h"

namespace engine::gui {

namespace {

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Reads the enum as a 3 by 3 grid stored row by row: the column gives x and the row gives y, in
// steps of one half. Value 5 is column 2 of row 1, so it becomes (1, 0.5), the middle of the right
// edge.
ImVec2 AlignOf(Align a) {
    int i = static_cast<int>(a);
    return ImVec2((i % 3) * 0.5f, (i / 3) * 0.5f);
}

}  // namespace

ImGuiBackend::~ImGuiBackend() { Shutdown(); }

bool ImGuiBackend::Init(SDL_Window* window, SDL_Renderer* renderer) {
    // A repeated call succeeds without touching anything, so the first window and renderer stay in
    // use until Shutdown.
    if (init_) return true;
    if (!window || !renderer) {
        Debug::LogError("GUI: no window or renderer to draw into");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // A null name stops ImGui from reading or writing its settings file.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
        Debug::LogError("GUI: Dear ImGui could not start on this renderer");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    init_ = true;
    // The callback captures this, so the layer must be removed before the object dies; this also
    // serves as the key for that removal. The signature is computed when the layer runs, so it
    // describes the pass that is about to be drawn.
    DrawLayers::Add(10000, this, [this](IDrawTarget& t) { t.Custom([this] { Render(); }, DrawSignature()); });
    return true;
}

void ImGuiBackend::Shutdown() {
    if (!init_) return;
    // The layer goes first, because its callback would otherwise reach into a destroyed ImGui
    // context.
    DrawLayers::Remove(this);
    if (frameOpen_) {
        ImGui::End();
        ImGui::EndFrame();
        frameOpen_ = false;
    }
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    init_ = false;
    // After another Init there is nothing to draw until a new pass has ended.
    haveDrawData_ = false;
}

bool ImGuiBackend::ProcessEvent(const SDL_Event& e) {
    if (!init_) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    // ImGui has seen the event by now; the result only tells the caller whether to keep it from
    // the game. Pointer events follow wantsPointer_, which dates from the last finished pass.
    // Other events, keys included, are reported as not taken.
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION: return wantsPointer_;
        default: return false;
    }
}

void ImGuiBackend::BeginFrame() {
    // A second call while a pass is open changes nothing, so the counters and the group stack
    // survive it.
    if (!init_ || frameOpen_) return;
    // The two backends run before ImGui::NewFrame because they feed it the display size, the time
    // step and the input.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // A window takes its padding at Begin, so the zero value is needed only around that call and
    // is popped straight after it.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##engine-gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar();
    frameOpen_ = true;
    scrollHovered_ = false;
    // Restarting the counters gives the nth widget the same id, scroll slot and text cache as in
    // the pass before.
    nextId_ = 0;
    scrollIndex_ = 0;
    textIndex_ = 0;
    linesDrawn_ = 0;
    open_.clear();
}

void ImGuiBackend::EndFrame() {
    if (!Active()) return;
    if (!open_.empty()) {
        // ImGui would abort on an unbalanced pass; close what the caller left open.
        Debug::LogError("GUI: " + std::to_string(open_.size()) + " group(s) left open at the end of the pass");
        // Works from the innermost group outwards, with the ImGui call that matches each kind. A
        // scroll view left open inside a vertical group gets EndChild first, then EndGroup.
        while (!open_.empty()) {
            if (open_.back().kind == Group::Scroll)
                ImGui::EndChild();
            else
                ImGui::EndGroup();
            open_.pop_back();
        }
    }
    // Read while the pass is still open, and kept for the events that arrive before the next
    // EndFrame. scrollHovered_ adds the blank parts of a scroll view, where the pointer is over no
    // item but the wheel should still go to the GUI.
    wantsPointer_ = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive() || scrollHovered_;
    ImGui::End();
    ImGui::Render();
    frameOpen_ = false;
    haveDrawData_ = true;
}

void ImGuiBackend::Render() {
    // ImGui's draw data holds from ImGui::Render until the next NewFrame. Calls between passes
    // repeat the last picture; during an open pass GetDrawData returns null and nothing is drawn.
    if (!init_ || !haveDrawData_) return;
    if (ImDrawData* d = ImGui::GetDrawData()) ImGui_ImplSDLRenderer_RenderDrawData(d);
}

uint64_t ImGuiBackend::DrawSignature() const {
    uint64_t h = 1469598103934665603ull;
    // Folds in one byte at a time, xor before multiply, so the order of the bytes counts as well
    // as their values. Without draw data the starting value is returned unchanged.
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    ImDrawData* d = init_ && haveDrawData_ ? ImGui::GetDrawData() : nullptr;
    if (!d) return h;
    mix(&d->DisplayPos, sizeof d->DisplayPos);
    mix(&d->DisplaySize, sizeof d->DisplaySize);
    for (int i = 0; i < d->CmdListsCount; ++i) {
        const ImDrawList* l = d->CmdLists[i];
        mix(l->VtxBuffer.Data, static_cast<size_t>(l->VtxBuffer.Size) * sizeof(ImDrawVert));
        mix(l->IdxBuffer.Data, static_cast<size_t>(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
        // Textures enter by id, not by content: new pixels under the same id leave the signature
        // as it was.
        for (const ImDrawCmd& c : l->CmdBuffer) {
            mix(&c.ClipRect, sizeof c.ClipRect);
            mix(&c.TextureId, sizeof c.TextureId);
            mix(&c.ElemCount, sizeof c.ElemCount);
            mix(&c.IdxOffset, sizeof c.IdxOffset);
            mix(&c.VtxOffset, sizeof c.VtxOffset);
        }
    }
    return h;
}

// Called by the widgets that take part in the layout, before they emit anything. ImGui moves to a
// new line after an item, and SameLine takes that back for the second and later items of a row. A
// nested group calls this before it is pushed, so it counts as one item of its parent. With no
// group open, items simply flow downwards.
void ImGuiBackend::BeforeItem() {
    if (open_.empty()) return;
    Open& o = open_.back();
    if (o.kind == Group::Horizontal && o.items > 0) ImGui::SameLine();
    ++o.items;
}

// Stretching from the style is ignored inside a row, where the first item would take the whole
// remaining width; expandWidth still applies there. The minimum is applied last and wins: content
// 80 with maxWidth 60 and minWidth 100 gives 100.
float ImGuiBackend::ItemWidth(const Style& style, const Options& o, float content) const {
    bool inRow = !open_.empty() && open_.back().kind == Group::Horizontal;
    float avail = ImGui::GetContentRegionAvail().x;
    float w = (style.stretchWidth && !inRow) || o.expandWidth ? avail : content;
    if (o.maxWidth > 0) w = std::min(w, o.maxWidth);
    return std::max(w, o.minWidth);
}

void ImGuiBackend::BeginVertical() {
    if (!Active()) return;
    BeforeItem();
    ImGui::BeginGroup();
    open_.push_back({Group::Vertical});
}

void ImGuiBackend::BeginHorizontal() {
    if (!Active()) return;
    BeforeItem();
    ImGui::BeginGroup();
    open_.push_back({Group::Horizontal});
}

void ImGuiBackend::EndVertical() {
    if (!Active()) return;
    // An end that does not match the innermost group is logged and dropped, which keeps open_ and
    // ImGui's own nesting in step. The group stays open until its own end call or EndFrame.
    if (open_.empty() || open_.back().kind != Group::Vertical) {
        Debug::LogError("GUI: EndVertical without BeginVertical");
        return;
    }
    ImGui::EndGroup();
    open_.pop_back();
}

void ImGuiBackend::EndHorizontal() {
    if (!Active()) return;
    if (open_.empty() || open_.back().kind != Group::Horizontal) {
        Debug::LogError("GUI: EndHorizontal without BeginHorizontal");
        return;
    }
    ImGui::EndGroup();
    open_.pop_back();
}

bool ImGuiBackend::Button(const std::string& label, const Style& style, const Options& options) {
    if (!Active()) return false;
    BeforeItem();
    // The pushed number keeps two buttons with the same label apart.
    ImGui::PushID(nextId_++);
    // The scale turns the style's size into a factor of the loaded font: 26 on a 13 pixel font
    // gives 2. It has to be set before CalcTextSize, which measures at the current scale, and put
    // back to 1 for the next widget.
    float scale = style.fontSize / ImGui::GetFont()->FontSize;
    ImGui::SetWindowFontScale(scale);
    ImVec2 text = ImGui::CalcTextSize(label.c_str());
    ImVec2 fp = ImGui::GetStyle().FramePadding;
    float w = ItemWidth(style, options, text.x + fp.x * 2 + style.padding.left + style.padding.right);
    float h = std::max(options.minHeight, text.y + fp.y * 2 + style.padding.top + style.padding.bottom);
    // Here the maximum is applied last, so maxHeight wins over minHeight, the reverse of
    // ItemWidth.
    if (options.maxHeight > 0) h = std::min(h, options.maxHeight);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a));
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, AlignOf(style.alignment));
    bool pressed = ImGui::Button(label.c_str(), ImVec2(w, h));
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopID();
    return pressed;
}

// Draws at a given rectangle straight into the window's draw list, in screen coordinates. It
// neither calls BeforeItem nor moves the cursor, so it has no effect on the layout of other items.
void ImGuiBackend::Label(const GuiRect& r, const std::string& text, const Style& style) {
    if (!Active()) return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImFont* font = ImGui::GetFont();
    const Padding& p = style.padding;
    float innerW = std::max(0.0f, r.w - p.left - p.right), innerH = std::max(0.0f, r.h - p.top - p.bottom);
    // Zero means no wrapping, both for measuring and for drawing.
    float wrap = style.wordWrap ? innerW : 0.0f;
    ImVec2 size = font->CalcTextSizeA(style.fontSize, FLT_MAX, wrap, text.c_str(), text.c_str() + text.size());
    ImVec2 al = AlignOf(style.alignment);
    // The alignment shares out the free space. With r.x 10, width 100, padding 5 on both sides and
    // text 40 wide, centring gives 10 + 5 + (90 - 40) * 0.5 = 40. Text wider than the inner area
    // gets a negative share and sticks out until the clip rectangle cuts it at r.
    ImVec2 pos(r.x + p.left + (innerW - size.x) * al.x, r.y + p.top + (innerH - size.y) * al.y);
    dl->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), true);
    dl->AddText(font, style.fontSize, pos, ToU32(style.textColor), text.c_str(), text.c_str() + text.size(), wrap);
    dl->PopClipRect();
}

Vec2 ImGuiBackend::BeginScrollView(Vec2 position, const Options& options) {
    if (!Active()) return position;
    BeforeItem();
    int index = scrollIndex_++;
    // A new slot starts at (-1, -1), so a caller's usual first position, such as (0, 0), differs
    // from it and is applied.
    if (static_cast<int>(scrollReturned_.size()) <= index) scrollReturned_.resize(index + 1, Vec2{-1, -1});
    ImVec2 avail = ImGui::GetContentRegionAvail();
    float w = std::max(options.minWidth, avail.x);
    if (options.maxWidth > 0) w = std::min(w, options.maxWidth);
    float h = std::max(options.minHeight, avail.y);
    if (options.maxHeight > 0) h = std::min(h, options.maxHeight);
    // EndChild is needed whatever BeginChild returns, so the result is not looked at. The id comes
    // from the running counter; ImGui keeps the scroll offset under it.
    ImGui::BeginChild(ImGui::GetID(reinterpret_cast<const void*>(static_cast<intptr_t>(++nextId_))), ImVec2(w, h), false, ImGuiWindowFlags_HorizontalScrollbar);
    open_.push_back({Group::Scroll});
    // Two parties can move the view. If the caller hands back what it got last time, ImGui's own
    // scroll wins: returned 40, passed 40, wheel now at 60, result 60. If the caller passes 90
    // instead, 90 is set and returned.
    Vec2 result{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // The caller moved it (touch scrolling): take its position.
    if (position != scrollReturned_[index]) {
        ImGui::SetScrollX(std::max(0.0f, position.x));
        ImGui::SetScrollY(std::max(0.0f, position.y));
        // ImGui applies a new scroll position at a later Begin, so the caller's value is returned
        // here rather than read back.
        result = position;
    }
    scrollReturned_[index] = result;
    return result;
}

void ImGuiBackend::EndScrollView() {
    if (!Active()) return;
    if (open_.empty() || open_.back().kind != Group::Scroll) {
        Debug::LogError("GUI: EndScrollView without BeginScrollView");
        return;
    }
    // Must be asked before EndChild, while the child is still the current window.
    if (ImGui::IsWindowHovered()) scrollHovered_ = true;
    ImGui::EndChild();
    open_.pop_back();
}

void ImGuiBackend::TextArea(const std::string& text, const Style& style, const Options& options) {
    if (!Active()) return;
    BeforeItem();
    float scale = style.fontSize / ImGui::GetFont()->FontSize;
    ImGui::SetWindowFontScale(scale);
    // The cache is picked by call order. The resize may move the elements, so the reference is
    // taken only afterwards.
    if (static_cast<int>(textCaches_.size()) <= textIndex_) textCaches_.resize(textIndex_ + 1);
    TextCache& cache = textCaches_[textIndex_++];
    UpdateLines(cache, text, style.textColor);
    const Padding& p = style.padding;
    // The natural width comes from the cached lines: measuring the whole text each
    // frame costs more than drawing the lines in view.
    MeasureWidths(cache);
    float w = ItemWidth(style, options, cache.naturalWidth + p.left + p.right);
    ImGui::BeginGroup();
    if (p.top > 0) ImGui::Dummy(ImVec2(0, p.top));
    // The test matters: ImGui reads an indent of 0 as its default indent, not as none.
    if (p.left > 0) ImGui::Indent(p.left);
    // Kept at 1 or more because MeasureHeights takes zero and below as unwrapped.
    const float wrapWidth = std::max(1.0f, w - p.left - p.right);
    if (style.wordWrap) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrapWidth);
    // Runs after MeasureWidths, which discards the heights when the font size changes. The width
    // must match the wrap position pushed above, or the cached heights would not fit the drawn
    // lines.
    MeasureHeights(cache, style.wordWrap ? wrapWidth : -1.0f);
    DrawCachedLines(cache);
    if (style.wordWrap) ImGui::PopTextWrapPos();
    if (p.left > 0) ImGui::Unindent(p.left);
    if (p.bottom > 0) ImGui::Dummy(ImVec2(0, p.bottom));
    ImGui::EndGroup();
    ImGui::SetWindowFontScale(1.0f);
}

std::string ImGuiBackend::TextField(const std::string& text, const Style& style, const Options& options) {
    // Returning the input lets a caller assign the result without losing its text outside a pass.
    if (!Active()) return text;
    BeforeItem();
    ImGui::PushID(nextId_++);
    ImGui::SetWindowFontScale(style.fontSize / ImGui::GetFont()->FontSize);
    char buf[512];
    // The buffer holds 511 bytes and a terminator, so a text of 600 bytes comes back as its first
    // 511.
    const size_t n = std::min(text.size(), sizeof buf - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = 0;
    ImGui::SetNextItemWidth(ItemWidth(style, options, ImGui::CalcTextSize(buf).x + 40));
    ImGui::InputText("##field", buf, sizeof buf);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopID();
    return buf;
}

void ImGuiBackend::LayoutLabel(const std::string& text, const Style& style, const Options& options) {
    if (!Active()) return;
    BeforeItem();
    ImGui::SetWindowFontScale(style.fontSize / ImGui::GetFont()->FontSize);
    const float w = ItemWidth(style, options, ImGui::CalcTextSize(text.c_str()).x);
    // Wraps at the item's width whatever style.wordWrap says. Text 200 wide with maxWidth 120
    // therefore breaks at 120, while text that fits stays on its line.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(1.0f, w));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a));
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::SetWindowFontScale(1.0f);
}

namespace {
// The pieces are views into the argument, whose characters must outlive them. A text with n
// newlines gives n + 1 pieces: "a\nb\n" becomes "a", "b" and "", and an empty text gives one empty
// piece.
std::vector<std::string_view> SplitLines(std::string_view all) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t nl = all.find('\n', start);
        out.push_back(all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return out;
        start = nl + 1;
    }
}
}  // namespace

void ImGuiBackend::UpdateLines(TextCache& cache, const std::string& text, Color base) {
    if (cache.text == text && cache.base == base) return;
    // A console's text changes by entries at its ends: most lines were parsed and
    // measured before, so they are taken over by their raw text. Lines that still
    // follow each other are matched in step; anything else through a map.
    std::vector<TextCache::Line> old;
    std::string oldText;
    std::vector<std::string_view> oldRaw;
    // Parsed colours depend on the base colour, so a new base means that nothing is reused.
    // Otherwise the old text is moved out before it is split, since oldRaw points into it.
    if (cache.base == base) {
        old = std::move(cache.lines);
        oldText = std::move(cache.text);
        oldRaw = SplitLines(oldText);
        // An index into oldRaw is also used on old, so the two must be equally long. A fresh cache
        // has no lines, yet its empty text splits into one piece, which is cut here.
        oldRaw.resize(std::min(oldRaw.size(), old.size()));
    }
    std::unordered_map<std::string_view, size_t> byText;
    bool mapped = false;
    auto findOld = [&](std::string_view raw, size_t hint) -> size_t {
        if (hint < oldRaw.size() && oldRaw[hint] == raw) return hint;
        // Past the old text's end the rest are new entries.
        if (hint >= oldRaw.size() && hint > 0) return SIZE_MAX;
        // The map is built at the first line that fails to follow in step, so text that continues
        // the old one costs no hashing. For repeated lines emplace keeps the first index.
        if (!mapped) {
            byText.reserve(oldRaw.size());
            for (size_t i = 0; i < oldRaw.size(); ++i) byText.emplace(oldRaw[i], i);
            mapped = true;
        }
        auto it = byText.find(raw);
        return it == byText.end() ? SIZE_MAX : it->second;
    };
    cache.text = text;
    cache.base = base;
    cache.lines.clear();
    // Only the totals are discarded. Reused lines keep their own width and height, so the
    // measuring functions have just the new lines to measure.
    cache.widthsMeasured = cache.heightsMeasured = false;
    const std::vector<std::string_view> raws = SplitLines(cache.text);
    cache.lines.reserve(raws.size());
    // The first new line usually sits a few entries into the old text.
    size_t hint = 0;
    // With old lines a, b, c, d and new lines c, d, e, the hint becomes 2: c and d match in step,
    // and e lies past the end and is parsed. A first line found beyond the 64 tried here is still
    // found by the map.
    if (!raws.empty())
        for (size_t i = 0; i < std::min<size_t>(oldRaw.size(), 64); ++i)
            if (oldRaw[i] == raws[0]) {
                hint = i;
                break;
            }
    // Holds, for an old line, its index in the new list, or SIZE_MAX while it has not been moved
    // out of old.
    std::vector<size_t> movedTo(old.size(), SIZE_MAX);
    for (std::string_view raw : raws) {
        const size_t at = findOld(raw, hint);
        if (at != SIZE_MAX) {
            // A repeated line is asked for again: its first use took the old one.
            if (movedTo[at] != SIZE_MAX) {
                cache.lines.push_back(cache.lines[movedTo[at]]);
            } else {
                movedTo[at] = cache.lines.size();
                cache.lines.push_back(std::move(old[at]));
            }
            hint = at + 1;
            continue;
        }
        // Console lines carry colour tags: each line takes the colour of its first tag.
        ++linesParsed_;
        TextCache::Line l{{}, base};
        for (const auto& run : ui::ParseRichText(std::string(raw), true, {base, false, false})) {
            // A colour counts only while no text has been collected, so a line that opens with
            // plain text keeps the base colour throughout.
            if (run.explicitColor && l.shown.empty()) l.color = run.color;
            l.shown += run.text;
        }
        cache.lines.push_back(std::move(l));
    }
}

std::vector<std::pair<std::string, Color>> ImGuiBackend::textAreaLines(size_t area) const {
    std::vector<std::pair<std::string, Color>> out;
    if (area < textCaches_.size())
        for (const auto& l : textCaches_[area].lines) out.emplace_back(l.shown, l.color);
    return out;
}

void ImGuiBackend::MeasureWidths(TextCache& cache) {
    // GetFontSize includes the window's font scale, so the scale must be set before this call.
    const float fontScale = ImGui::GetFontSize();
    if (cache.widthsMeasured && cache.fontScale == fontScale) return;
    if (cache.fontScale != fontScale) {
        for (auto& l : cache.lines) l.width = l.height = -1;
        cache.fontScale = fontScale;
        cache.heightsMeasured = false;
    }
    // Rebuilt from the whole list, because the widest line may have been dropped from the text.
    cache.naturalWidth = 0;
    for (auto& l : cache.lines) {
        if (l.width < 0) l.width = ImGui::CalcTextSize(l.shown.c_str(), l.shown.c_str() + l.shown.size()).x;
        cache.naturalWidth = std::max(cache.naturalWidth, l.width);
    }
    cache.widthsMeasured = true;
}

void ImGuiBackend::MeasureHeights(TextCache& cache, float wrapWidth) {
    if (cache.heightsMeasured && cache.wrapWidth == wrapWidth) return;
    const bool rewrap = cache.wrapWidth != wrapWidth;
    cache.wrapWidth = wrapWidth;
    // Holds one entry more than there are lines. Heights 20 and 40 with spacing 4 give 0, 24 and
    // 68. The spacing is counted because ImGui adds it after each item, which keeps these values
    // equal to where the lines land.
    cache.tops.assign(1, 0.0f);
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    for (auto& l : cache.lines) {
        if (l.height < 0 || rewrap)
            l.height = ImGui::CalcTextSize(l.shown.c_str(), l.shown.c_str() + l.shown.size(), false,
                                           wrapWidth > 0 ? wrapWidth : -1.0f).y;
        cache.tops.push_back(cache.tops.back() + l.height + spacing);
    }
    cache.heightsMeasured = true;
}

void ImGuiBackend::DrawCachedLines(TextCache& cache) {
    // Only the lines that meet the window's view are laid out and drawn.
    const float startY = ImGui::GetCursorPosY();
    // Turns the scroll offset into the area's own coordinates: scrolled by 100 with the area
    // starting at 8, the view begins at 92.
    const float viewTop = ImGui::GetScrollY() - startY;
    const float viewBottom = viewTop + ImGui::GetWindowHeight();
    const size_t n = cache.lines.size();
    size_t first = static_cast<size_t>(std::upper_bound(cache.tops.begin(), cache.tops.begin() + n, viewTop) - cache.tops.begin());
    first = first > 0 ? first - 1 : 0;
    ImGui::SetCursorPosY(startY + cache.tops[first]);
    size_t i = first;
    for (; i < n && cache.tops[i] < viewBottom; ++i) {
        const auto& l = cache.lines[i];
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(l.color.r, l.color.g, l.color.b, l.color.a));
        ImGui::TextUnformatted(l.shown.c_str(), l.shown.c_str() + l.shown.size());
        ImGui::PopStyleColor();
        ++linesDrawn_;
    }
    if (i < n) {
        // Skipped lines must still count towards the content height, or the scroll range would
        // shrink. The cursor goes to the bottom of the last line, without its spacing, since the
        // empty Dummy adds that again.
        ImGui::SetCursorPosY(startY + cache.tops[n] - ImGui::GetStyle().ItemSpacing.y);
        ImGui::Dummy(ImVec2(0, 0));
    }
}

// Reports left-button movement while the last finished pass claimed the pointer. delta is written
// only when the button is down, and a held but still pointer returns false.
bool ImGuiBackend::PointerDrag(Vec2& delta) const {
    if (!init_ || !wantsPointer_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.MouseDown[0]) return false;
    delta = {io.MouseDelta.x, io.MouseDelta.y};
    return delta.x != 0 || delta.y != 0;
}

}  // namespace engine::gui
