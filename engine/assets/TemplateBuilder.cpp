// Template JSON -> objects, and object trees -> copies.
#include "engine/assets/TemplateBuilder.h"

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Builds object trees from JSON, and copies live trees by writing them to JSON and building that
// again. Build makes a node, applies its common fields, then adds components and recurses into
// children. References wait in the ArchiveContext as fixups, because their targets may not exist
// yet; callers run ResolveFixups once the tree stands. Clone numbers the source with IndexTree,
// writes it with WriteNode and rebuilds it with Build, and the numbers match only because all
// three walk the tree in the same order. Errors gather in the context, and its owner decides what
// they mean.
const std::set<std::string> kNodeKeys = {"name", "active", "layer", "tag", "transform", "components", "children",
                                         "template"};

// Absent keys leave the object as it is, so a node with a "template" overrides only what it names:
// {"template": "X", "layer": 3} keeps the copied name and tag.
void ApplyCommon(GameObject* g, const Json& n, ArchiveContext& ctx, const std::string& where) {
    if (n.contains("name")) {
        if (n["name"].is_string()) g->SetName(n["name"].get<std::string>());
        else ctx.Error(where + ".name", "expected a string");
    }
    if (n.contains("active")) {
        if (n["active"].is_boolean()) g->SetActive(n["active"].get<bool>());
        else ctx.Error(where + ".active", "expected a boolean");
    }
    if (n.contains("layer")) {
        const Json& l = n["layer"];
        // Stays -1 for a value that is neither whole number nor text, so it ends in the same error
        // as a number outside 0 to 31.
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        else if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31) ctx.Error(where + ".layer", "unknown layer " + l.dump());
        else g->SetLayer(layer);
    }
    if (n.contains("tag")) {
        if (n["tag"].is_string()) g->SetTag(n["tag"].get<std::string>());
        else ctx.Error(where + ".tag", "expected a string");
    }
    if (n.contains("transform")) {
        Json t = n["transform"];
        Archive ar(true, t, &ctx, where + ".transform");
        Transform* tr = g->transform();
        // These start from the current values, so whatever the archive leaves untouched is written
        // back unchanged.
        Vector3 p = tr->localPosition(), s = tr->localScale();
        Quaternion r = tr->localRotation();
        ar("position", p)("rotation", r)("scale", s);
        ar.ReportUnused();
        tr->SetLocalPosition(p);
        tr->SetLocalRotation(r);
        tr->SetLocalScale(s);
    }
}
}  // namespace

// Returns nullptr for a non-object node or a missing template; other errors are recorded and
// building goes on, so callers must check ctx.errors as well.
GameObject* TemplateBuilder::Build(const Json& n, ArchiveContext& ctx, bool asTemplate, int sceneHandle,
                                   Transform* parent, const std::string& where) {
    if (!n.is_object()) {
        ctx.Error(where, "expected an object node");
        return nullptr;
    }
    for (auto it = n.begin(); it != n.end(); ++it)
        if (!kNodeKeys.count(it.key())) ctx.Error(where, "unknown key '" + it.key() + "'");

    World& w = World::Get();
    GameObject* g = nullptr;
    if (n.contains("template")) {
        std::string path = n["template"].is_string() ? n["template"].get<std::string>() : "";
        GameObject* base = Resources::LoadTemplate(path);
        if (!base) {
            ctx.Error(where + ".template", "missing template '" + path + "'");
            return nullptr;
        }
        // Clone uses contexts of its own, so references inside the base are resolved within the
        // copy before this node's keys are applied.
        g = Clone(base, asTemplate, sceneHandle);
        if (parent) g->transform()->SetParent(parent, false);
    } else {
        std::string name = n.contains("name") && n["name"].is_string() ? n["name"].get<std::string>() : "GameObject";
        g = asTemplate ? w.NewTemplateObject(name) : w.NewObject(name, sceneHandle);
        g->constructing_ = true;
        if (parent) g->transform()->SetParent(parent, false);
    }
    if (!ctx.root) ctx.root = g;
    // Must come before the children are built: the position in byIndex has to equal the number
    // IndexTree gave the source object.
    if (ctx.cloneMode) ctx.byIndex.push_back(g);
    ApplyCommon(g, n, ctx, where);

    if (n.contains("components")) {
        const Json& comps = n["components"];
        if (!comps.is_array()) ctx.Error(where + ".components", "expected a list");
        for (size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
            const Json& cj = comps[i];
            std::string cw = where + ".components[" + std::to_string(i) + "]";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.Error(cw, "a component needs a \"type\"");
                continue;
            }
            std::string type = cj["type"].get<std::string>();
            const ComponentType* ct = ComponentRegistry::Find(type);
            if (!ct) {
                ctx.Error(cw, "unknown component type '" + type + "'");
                continue;
            }
            Component* c = g->AddComponentRaw(ct->make());
            Json fields = cj;
            Archive ar(true, fields, &ctx, cw + "(" + type + ")");
            c->Serialize(ar);
            // These two keys are read here, not by Serialize, so they are exempt from the unused
            // check.
            ar.ReportUnused({"type", "enabled"});
            if (cj.contains("enabled") && cj["enabled"].is_boolean())
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = cj["enabled"].get<bool>();
        }
    }
    if (n.contains("children")) {
        const Json& ch = n["children"];
        if (!ch.is_array()) ctx.Error(where + ".children", "expected a list");
        for (size_t i = 0; ch.is_array() && i < ch.size(); ++i)
            Build(ch[i], ctx, asTemplate, sceneHandle, g->transform(), where + ".children[" + std::to_string(i) + "]");
    }
    return g;
}

// Numbers objects parent first: root 0, its first child 1, that child's child 2, the root's next
// child 3. Covers the whole tree before WriteNode starts, so an object written late already has
// its number.
void TemplateBuilder::IndexTree(const GameObject* g, ArchiveContext& ctx) {
    int idx = static_cast<int>(ctx.indexOf.size());
    ctx.indexOf[g] = idx;
    for (Transform* t : g->transform()->children())
        if (!t->gameObject()->IsDestroyed()) IndexTree(t->gameObject(), ctx);
}

Json TemplateBuilder::WriteNode(const GameObject* g, ArchiveContext& ctx) {
    Json n = Json::object();
    n["name"] = g->name();
    n["active"] = g->activeSelf();
    n["layer"] = g->layer();
    n["tag"] = g->tag();
    Transform* t = g->transform();
    Json tj = Json::object();
    {
        Archive ar(false, tj, &ctx, "");
        Vector3 p = t->localPosition(), s = t->localScale();
        Quaternion r = t->localRotation();
        ar("position", p)("rotation", r)("scale", s);
    }
    n["transform"] = tj;
    Json comps = Json::array();
    for (auto& c : g->components()) {
        if (c->IsDestroyed() || dynamic_cast<Transform*>(c.get())) continue;
        const std::string* type = ComponentRegistry::NameOf(*c);
        if (!type) {
            // One warning per type for the whole run, however many objects carry it.
            static std::set<std::string> warned;
            std::string tn = typeid(*c).name();
            if (warned.insert(tn).second) log::Warning("unregistered component not copied: ", tn);
            continue;
        }
        Json cj = Json::object();
        Archive ar(false, cj, &ctx, *type);
        c->Serialize(ar);
        // Set after Serialize, so a field of the same name cannot replace the type Build looks up.
        cj["type"] = *type;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) cj["enabled"] = b->enabled();
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* ch : t->children())
        if (!ch->gameObject()->IsDestroyed()) children.push_back(WriteNode(ch->gameObject(), ctx));
    n["children"] = std::move(children);
    return n;
}

GameObject* TemplateBuilder::Clone(const GameObject* src, bool asTemplate, int sceneHandle) {
    ArchiveContext wctx;
    wctx.cloneMode = true;
    wctx.asset = src->name();
    IndexTree(src, wctx);
    Json j = WriteNode(src, wctx);

    ArchiveContext rctx;
    rctx.cloneMode = true;
    rctx.asset = "copy of '" + src->name() + "'";
    // Targets outside the copied tree are carried over by id, so the copy can point at the same
    // objects as the source.
    rctx.external = std::move(wctx.external);
    GameObject* g = Build(j, rctx, asTemplate, sceneHandle, nullptr, "");
    rctx.ResolveFixups();
    for (auto& e : rctx.errors) log::Error(e);
    return g;
}

void ArchiveContext::Error(const std::string& where, const std::string& msg) {
    std::string m = asset + ": " + (where.empty() ? "" : where + ": ") + msg;
    errors.push_back(m);
}

GameObject* ArchiveContext::Lookup(const std::string& path, const std::string& where) {
    // Tested before the plain "$" form, which it would also match: "$id42" looks up external[42],
    // while "$3" takes byIndex[3].
    if (path.rfind("$id", 0) == 0) {
        auto it = external.find(std::stoull(path.substr(3)));
        if (it == external.end() || it->second->IsDestroyed()) return nullptr;
        return dynamic_cast<GameObject*>(it->second);
    }
    if (path[0] == '$') {
        size_t i = std::stoul(path.substr(1));
        return i < byIndex.size() ? byIndex[i] : nullptr;
    }
    if (!root) return nullptr;
    if (path == ".") return root;
    Transform* t = root->transform()->Find(path);
    if (!t) {
        Error(where, "no object at '" + path + "'");
        return nullptr;
    }
    return t->gameObject();
}

void ArchiveContext::ResolveFixups() {
    // Taken out first, so a fixup queued by an assign cannot disturb this loop; it waits for a
    // later call.
    auto list = std::move(fixups);
    fixups.clear();
    for (auto& f : list) {
        std::string path = f.path, type;
        // Splits at the last '#': "Body/Gun#Collider" gives path "Body/Gun" and type "Collider". A
        // '#' in first place stays part of the path.
        if (auto h = path.rfind('#'); h != std::string::npos && h > 0) {
            type = path.substr(h + 1);
            path = path.substr(0, h);
        }
        GameObject* g = Lookup(path, f.where);
        // A null object is skipped: Lookup has already reported a path it could not find, and the
        // "$" forms leave the field unassigned without an error.
        if (g && !f.assign(g, type)) Error(f.where, "no component " + (type.empty() ? "of the field's type" : type) +
                                                        " at '" + path + "'");
    }
}

}  // namespace eng
