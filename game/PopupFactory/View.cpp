/*
 * Gives a screen its identity, its cache setting and a guarded link to the manager that built it,
 * and turns type names into readable text for the cast errors of View::Data.
 */
#include "game/PopupFactory/View.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Pool.h"

namespace game {

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string n = (status == 0 && d) ? d.get() : t.name();
    // Drop namespaces (outside template arguments) so texts read like the type's own name.
    int depth = 0;
    // For "game::BoosterType" cut ends at 6, leaving "BoosterType"; "int" keeps 0 and stays whole.
    std::size_t cut = 0;
    for (std::size_t i = 0; i + 1 < n.size(); ++i) {
        if (n[i] == '<') ++depth;
        if (n[i] == '>') --depth;
        if (depth == 0 && n[i] == ':' && n[i + 1] == ':') cut = i + 2;
    }
    return n.substr(cut);
}

void View::ApplySettings(const engine::TemplateSettings& settings) {
    keepCached = settings.GetBool("keepCached", keepCached);
}

void View::Setup(Id id, std::string prefabName) {
    id_ = std::move(id);
    prefabName_ = std::move(prefabName);
    // Runs last, so an override can already read id() and PrefabName().
    OnSetup();
}

PopupManager* View::manager() const {
    // The life token is tested first, so a manager that is already gone is not dereferenced.
    if (manager_ && !managerLife_.expired() && !manager_->IsDestroyed()) return manager_;
    return nullptr;
}

void View::SetManager(PopupManager* m) {
    manager_ = m;
    managerLife_ = m ? m->LifeToken() : std::weak_ptr<void>{};
}

}  // namespace game
