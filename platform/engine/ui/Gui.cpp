/*
 * Forwards immediate-mode GUI calls to the backend of the current engine, and implements the
 * backend that records them for tests. GuiSystem brackets each pass with BeginFrame and EndFrame.
 * In the recorder, presses and scroll positions requested beforehand are armed when a pass begins,
 * used up by matching calls, and dropped when it ends. Calls collect in current_ during the pass
 * and become last_ at its end, which is what the query methods read.
 */
#include "platform/engine/ui/Gui.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine::gui {

namespace {
// Null when there is no current engine, when it has no GuiSystem, or when no backend is set. It is
// looked up on every call, so switching the current engine also switches the backend.
IGuiBackend* Backend() {
    Engine* e = Engine::Current();
    GuiSystem* s = e ? e->GetSystem<GuiSystem>() : nullptr;
    return s ? s->backend : nullptr;
}
}  // namespace

void Gui::SetBackend(IGuiBackend* b) { Engine::Get().System<GuiSystem>().backend = b; }
IGuiBackend* Gui::backend() { return Backend(); }

void Gui::BeginVertical() {
    if (IGuiBackend* b = Backend()) b->BeginVertical();
}
void Gui::EndVertical() {
    if (IGuiBackend* b = Backend()) b->EndVertical();
}
void Gui::BeginHorizontal() {
    if (IGuiBackend* b = Backend()) b->BeginHorizontal();
}
void Gui::EndHorizontal() {
    if (IGuiBackend* b = Backend()) b->EndHorizontal();
}
bool Gui::Button(const std::string& label, const Style& style, const Options& options) {
    IGuiBackend* b = Backend();
    return b && b->Button(label, style, options);
}
void Gui::Label(const GuiRect& rect, const std::string& text, const Style& style) {
    if (IGuiBackend* b = Backend()) b->Label(rect, text, style);
}
Vec2 Gui::BeginScrollView(Vec2 position, const Options& options) {
    IGuiBackend* b = Backend();
    // Without a backend the caller gets its own position back, so assigning the result to its
    // scroll variable keeps the value.
    return b ? b->BeginScrollView(position, options) : position;
}
void Gui::EndScrollView() {
    if (IGuiBackend* b = Backend()) b->EndScrollView();
}
void Gui::TextArea(const std::string& text, const Style& style, const Options& options) {
    if (IGuiBackend* b = Backend()) b->TextArea(text, style, options);
}
std::string Gui::TextField(const std::string& text, const Style& style, const Options& options) {
    IGuiBackend* b = Backend();
    // Hands the text back unchanged, so a caller storing the result does not lose it.
    return b ? b->TextField(text, style, options) : text;
}
void Gui::LayoutLabel(const std::string& text, const Style& style, const Options& options) {
    if (IGuiBackend* b = Backend()) b->LayoutLabel(text, style, options);
}
// When there is no backend, delta is left as the caller set it; read it only after a true result.
bool Gui::PointerDrag(Vec2& delta) {
    IGuiBackend* b = Backend();
    return b && b->PointerDrag(delta);
}

void GuiSystem::OnGuiBegin() {
    if (backend) backend->BeginFrame();
}
void GuiSystem::OnGuiEnd() {
    if (backend) backend->EndFrame();
}

// ---- recorder ----

void RecordingGuiBackend::Press(const std::string& label) { pending_.push_back(label); }

// viewIndex counts the BeginScrollView calls of a pass from 0, nested views included.
void RecordingGuiBackend::ScrollTo(int viewIndex, Vec2 position) { scrollPending_.push_back({viewIndex, position}); }

void RecordingGuiBackend::BeginFrame() {
    current_.clear();
    open_.clear();
    // Requests made while a pass is running land in the pending list and so wait for the next
    // pass. The clear after the swap discards anything left armed by a pass that never reached
    // EndFrame.
    armed_.swap(pending_);
    pending_.clear();
    scrollArmed_.swap(scrollPending_);
    scrollPending_.clear();
    scrollIndex_ = 0;
}

void RecordingGuiBackend::EndFrame() {
    // Reported only: the pass is still published, and BeginFrame empties the open list for the
    // next one.
    if (!open_.empty()) Debug::LogError("GUI: " + std::to_string(open_.size()) + " group(s) left open at the end of the pass");
    for (const std::string& l : armed_) Debug::LogWarning("GUI: no button \"" + l + "\" in this pass");
    armed_.clear();
    // Unlike presses, scroll positions that no view took are dropped without a log line.
    scrollArmed_.clear();
    // Publishes the finished pass. The clear then destroys the items of the previous one, so
    // pointers from FindButton and references into items() must not be kept across EndFrame.
    last_.swap(current_);
    current_.clear();
    ++passes_;
}

// Depth is the number of groups open at this moment. The Begin methods push before opening and the
// End methods close before pushing, so both markers of a group get the same depth: a button in a
// horizontal group in a vertical one gives 0, 1, 2, 1, 0.
void RecordingGuiBackend::Push(Item it) {
    it.depth = static_cast<int>(open_.size());
    current_.push_back(std::move(it));
}

void RecordingGuiBackend::BeginVertical() {
    Push({Kind::BeginVertical, {}, {}, {}, {}, {}});
    open_.push_back(Kind::BeginVertical);
}

void RecordingGuiBackend::BeginHorizontal() {
    Push({Kind::BeginHorizontal, {}, {}, {}, {}, {}});
    open_.push_back(Kind::BeginHorizontal);
}

void RecordingGuiBackend::EndVertical() {
    // Only the innermost group can be closed. A mismatched end is logged and not recorded, and the
    // open group stays open.
    if (open_.empty() || open_.back() != Kind::BeginVertical) {
        Debug::LogError("GUI: EndVertical without BeginVertical");
        return;
    }
    open_.pop_back();
    Push({Kind::EndVertical, {}, {}, {}, {}, {}});
}

void RecordingGuiBackend::EndHorizontal() {
    if (open_.empty() || open_.back() != Kind::BeginHorizontal) {
        Debug::LogError("GUI: EndHorizontal without BeginHorizontal");
        return;
    }
    open_.pop_back();
    Push({Kind::EndHorizontal, {}, {}, {}, {}, {}});
}

bool RecordingGuiBackend::Button(const std::string& label, const Style& style, const Options& options) {
    // Each press is used up by one button. After a single Press("OK"), the first of two "OK"
    // buttons reports it and the second does not; after two presses, both do in the same pass.
    auto it = std::find(armed_.begin(), armed_.end(), label);
    bool pressed = it != armed_.end();
    if (pressed) armed_.erase(it);
    Item item{Kind::Button, label, style, options, {}, {}};
    item.pressed = pressed;
    Push(std::move(item));
    return pressed;
}

void RecordingGuiBackend::Label(const GuiRect& rect, const std::string& text, const Style& style) {
    Push({Kind::Label, text, style, {}, rect, {}});
}

// The index advances whether or not a position was requested, so it follows call order. If several
// requests name the same view, the last one wins.
Vec2 RecordingGuiBackend::BeginScrollView(Vec2 position, const Options& options) {
    int index = scrollIndex_++;
    for (auto& [i, p] : scrollArmed_)
        if (i == index) position = p;
    Push({Kind::BeginScroll, {}, {}, options, {}, position});
    // Scroll views share the open list with the layout groups, so they must nest properly with
    // them.
    open_.push_back(Kind::BeginScroll);
    return position;
}

void RecordingGuiBackend::EndScrollView() {
    if (open_.empty() || open_.back() != Kind::BeginScroll) {
        Debug::LogError("GUI: EndScrollView without BeginScrollView");
        return;
    }
    open_.pop_back();
    Push({Kind::EndScroll, {}, {}, {}, {}, {}});
}

void RecordingGuiBackend::TextArea(const std::string& text, const Style& style, const Options& options) {
    Push({Kind::TextArea, text, style, options, {}, {}});
}

// The recorder never edits: the field is logged and its text returned as given.
std::string RecordingGuiBackend::TextField(const std::string& text, const Style& style, const Options& options) {
    Push({Kind::TextField, text, style, options, {}, {}});
    return text;
}

void RecordingGuiBackend::LayoutLabel(const std::string& text, const Style& style, const Options& options) {
    Push({Kind::LayoutLabel, text, style, options, {}, {}});
}

std::string RecordingGuiBackend::Dump() const {
    std::string out;
    for (const Item& i : last_) {
        switch (i.kind) {
            case Kind::Button: out += "gui button: " + i.text + "\n"; break;
            case Kind::Label:
            case Kind::LayoutLabel:
            case Kind::TextArea: out += "gui text: " + i.text + "\n"; break;
            case Kind::TextField: out += "gui field: " + i.text + "\n"; break;
            // Groups and scroll views print nothing, so the dump shows content without its
            // nesting.
            default: break;
        }
    }
    return out;
}

std::vector<std::string> RecordingGuiBackend::ButtonLabels() const {
    std::vector<std::string> out;
    for (const Item& i : last_)
        if (i.kind == Kind::Button) out.push_back(i.text);
    return out;
}

// Button labels and text fields are left out; use ButtonLabels or items() for those.
std::vector<std::string> RecordingGuiBackend::Texts() const {
    std::vector<std::string> out;
    for (const Item& i : last_)
        if (i.kind == Kind::Label || i.kind == Kind::TextArea || i.kind == Kind::LayoutLabel) out.push_back(i.text);
    return out;
}

bool RecordingGuiBackend::HasButton(const std::string& label) const { return FindButton(label) != nullptr; }

// Returns the first match in call order, or null. The press state it carries is that of the last
// completed pass, so a button drawn in a pass still running is not found yet.
const RecordingGuiBackend::Item* RecordingGuiBackend::FindButton(const std::string& label) const {
    for (const Item& i : last_)
        if (i.kind == Kind::Button && i.text == label) return &i;
    return nullptr;
}

}  // namespace engine::gui
