// Walking the levels' skill templates for the component types they hold.
#include "foundation/data/SkillUse.h"

#include "battle/data/CharacterInfo.h"
#include "engine/assets/ComponentRegistry.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/data/ContentValidator.h"
#include "skills/SkillCatalogue.h"

namespace content {
namespace {

// Component types of a template file, and the "Skills/..." templates it names anywhere.
void Walk(const record::Json& j, std::set<std::string>& types, std::vector<std::string>& named) {
    // Adds to both outputs without clearing them. Every value is descended into, the components
    // list included, so child objects and references buried in component settings are found at
    // whatever depth they sit. A component entry that is not an object, or has no text type, adds
    // no type.
    if (j.is_object()) {
        if (auto c = j.find("components"); c != j.end() && c->is_array())
            for (auto& comp : *c)
                if (auto t = comp.find("type"); t != comp.end() && t->is_string())
                    types.insert(t->get<std::string>());
        for (auto& [key, value] : j.items()) Walk(value, types, named);
    } else if (j.is_array()) {
        for (auto& v : j) Walk(v, types, named);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; text with "Skills/" further in is ignored.
        if (s.rfind("Skills/", 0) == 0) named.push_back(s);
    }
}

}  // namespace

void SkillUse::AddTemplate(const std::string& path) {
    // The path is marked visited before its file is loaded, so templates that name each other (A
    // names B, B names A) end the recursion, and one shared by many levels is loaded once.
    if (path.empty() || !visited_.insert(path).second) return;
    std::string error;
    auto j = LoadJson(path, error);
    if (!j) return;  // a missing template is reported by the level checks
    std::vector<std::string> named;
    Walk(*j, used_, named);
    for (auto& n : named) AddTemplate(n);
}

void SkillUse::AddLevel(const CharacterInfo& info) {
    // A move without a prefab passes an empty path, which AddTemplate ignores.
    AddTemplate(info.normalMoveData.projectile.prefab);
    for (auto& p : info.superMoveData.Projectiles) AddTemplate(p.prefab);
    for (auto& p : info.counterStateData.projectile) AddTemplate(p.prefab);
    for (auto& p : info.ultimateMoveData.projectiles) AddTemplate(p.prefab);
    for (auto& p : info.ultimateMoveData.prepareFx) AddTemplate(p.prefab);
    for (auto& p : info.ultimateMoveData.auraFx) AddTemplate(p.prefab);
}

// Call after AddLevel has run for every level, since a component reached only by a level not yet
// added would be reported as unused. Being in the component registry is what makes an unused
// component an error; the others are gathered into one warning, as in "A, B".
void SkillUse::Report(ValidationReport& report) const {
    std::string later;
    for (const std::string& name : skills::AllSkillComponents()) {
        if (used_.count(name)) continue;
        if (eng::ComponentRegistry::Find(name))
            report.errors.push_back("CharacterInfo: no power level uses the skill component " + name);
        else
            later += (later.empty() ? "" : ", ") + name;
    }
    if (!later.empty())
        report.warnings.push_back("skill components not built yet, used by no level: " + later);
}

}  // namespace content
