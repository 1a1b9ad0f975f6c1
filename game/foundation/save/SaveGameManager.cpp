// Save file format, rotation and fallback.
#include "foundation/save/SaveGameManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Files.h"
#include "foundation/data/SafeJson.h"
#include "foundation/framework/Utility.h"

namespace {
// Upper bound that ReadPlain hands to the file read: 16u << 20 is 16,777,216 bytes. A read that
// fails counts as unreadable, so LoadSet turns to the backup.
constexpr size_t kMaxSaveBytes = 16u << 20;  // the real file is a few kilobytes
}

// The set keeps the bare pointer and never deletes it, so the section must outlive its
// registration. Registering a name again swaps the pointer but keeps its place in the file order.
void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) { mMandatory.Set(name, data); }
void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) { mOptional.Set(name, data); }

// Rebuilds each set without the section, because the dictionary has no removal and its index
// stores positions. The remaining sections keep their order. A destroyed section left registered
// would be called through a dangling pointer at the next Save or Load.
void SaveGameManager::Unregister(const ISaveData* data) {
    for (auto* set : {&mMandatory, &mOptional}) {
        SaveGameDictionary kept;
        for (auto& [k, v] : *set)
            if (v != data) kept.Set(k, v);
        *set = kept;
    }
}

// Other methods append file names directly, so the folder must end in a slash: "saves" becomes
// "saves/". An empty folder stays empty, which selects the default path in SaveFolder.
void SaveGameManager::SetSaveFolder(const std::string& folder) {
    mFolder = folder;
    if (!mFolder.empty() && mFolder.back() != '/') mFolder += '/';
}

// An empty result means there is nowhere to store files; callers must test for it before building
// a path.
std::string SaveGameManager::SaveFolder() const {
    std::string folder = mFolder.empty() ? Utility::GetSavePath() : mFolder;
    return folder == "/" ? std::string() : folder;  // no data folder: never write to the root
}

void SaveGameManager::SetKeySource(std::function<std::string()> source) { mKeySource = std::move(source); }

// Asked anew for each scramble. A file written under one key and read under another comes out as
// noise, which shows up later as a parse failure, not as a read error.
std::string SaveGameManager::ScrambleKey() const {
    std::string key = mKeySource ? mKeySource() : Utility::GetUDID();
    return key.empty() ? std::string(FALLBACK_KEY) : key;
}

// XOR with the repeating key is its own inverse, so the same call scrambles and unscrambles: 0x41
// ^ 0x6B gives 0x2A, and 0x2A ^ 0x6B gives 0x41 again. The length never changes. The key must not
// be empty, or i % m would divide by zero; ScrambleKey falls back for that reason.
void SaveGameManager::SimpleEncrypt(std::string& data) const {
    const std::string key = ScrambleKey();
    const size_t m = key.size();
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ key[i % m]);
}

std::string SaveGameManager::Serialize(const LoadGameDictionary& dict) {
    // Built apart: references into an ordered object move when a member is added.
    auto keys = nlohmann::ordered_json::array();
    auto values = nlohmann::ordered_json::array();
    for (auto& [k, v] : dict) {
        keys.push_back(k);
        values.push_back(v);
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["_keys"] = std::move(keys);
    j["_values"] = std::move(values);
    return safejson::Dump(j);
}

// Separates two kinds of bad text: nullopt when there is no JSON object at all, and a dictionary
// plus a damage note when something can still be salvaged. For keys ["a","b"] with values ["1"],
// "a" reads "1", "b" reads "", and the damage is the length mismatch.
std::optional<LoadGameDictionary> SaveGameManager::Parse(const std::string& text, std::string* damage) {
    auto j = safejson::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    std::string problem;
    // Keeps the first fault only; parsing goes on so that the remaining entries are still
    // collected.
    auto note = [&problem](std::string what) {
        if (problem.empty()) problem = std::move(what);
    };
    LoadGameDictionary dict;
    auto keys = j->find("_keys");
    auto values = j->find("_values");
    if (keys == j->end() || values == j->end() || !keys->is_array() || !values->is_array()) {
        if (damage) *damage = "no _keys and _values lists";
        return dict;
    }
    if (keys->size() != values->size()) note("_keys and _values differ in length");
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        if (!k.is_string()) {
            note("_keys[" + std::to_string(i) + "] is not a text");
            continue;
        }
        // Stays empty for a null, missing or non-text value, but only the non-text case adds a
        // note here.
        std::string v;
        if (i < values->size()) {
            const auto& value = (*values)[i];
            if (value.is_string())
                v = value.get<std::string>();
            else if (!value.is_null())
                note("_values[" + std::to_string(i) + "] is not a text");
        }
        // A repeated key: the first entry stands, like the dictionary the file was made from.
        if (dict.Find(k.get<std::string>()))
            note("key \"" + k.get<std::string>() + "\" repeated");
        else
            dict.Set(k.get<std::string>(), std::move(v));
    }
    if (damage) *damage = problem;
    return dict;
}

void SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
    if (mandatory) SaveSet(mMandatory, MANDATORY_SAVE_NAME, hasBackup, mMandatoryMainUnreadable);
    if (optional) SaveSet(mOptional, OPTIONAL_SAVE_NAME, hasBackup, mOptionalMainUnreadable);
}

// One changed section causes the whole set to be written, since the file holds all sections
// together. With no change nothing touches the disk.
void SaveGameManager::SaveSet(SaveGameDictionary& set, const std::string& name, bool hasBackup,
                              bool& mainUnreadable) {
    bool any = false;
    for (auto& [k, s] : set)
        if (s->DataChanged()) any = true;  // every section is asked
    if (!any || set.empty()) return;
    LoadGameDictionary dict;
    std::vector<ISaveData*> changed;
    for (auto& [k, s] : set) {
        dict.Set(k, safejson::Dump(s->GetData()));
        // Remembered before the flag is cleared, so that a failed write marks again just the
        // sections that had changes.
        if (s->DataChanged()) changed.push_back(s);
        s->SetDataChanged(false);
    }
    // No rotation while the main file is the damaged one: it would push out the good backup.
    bool rotate = hasBackup && !mainUnreadable;
    std::string text = Serialize(dict);
    // Taken before the text is moved away; scrambling keeps the length, so this is also the size
    // on disk.
    const size_t bytes = text.size();
    if (SaveToFile(name, std::move(text), rotate)) {
        // The main file is now a good one, so the next save may rotate it into the backup again.
        mainUnreadable = false;
        std::string keys;
        for (auto& [k, s] : set) keys += (keys.empty() ? "" : ", ") + k;
        eng::log::Info("save written: ", name, rotate ? " (with backup)" : "", ", sections ", keys, ", ", bytes, " bytes");
    } else {
        for (auto* s : changed) s->SetDataChanged(true);  // retried at the next save
    }
}

// Takes the text by value because it is scrambled in place. A false return leaves the retry to the
// caller, as SaveSet does by marking its sections again.
bool SaveGameManager::SaveToFile(const std::string& fileName, std::string data, bool hasBackup) {
    const std::string folder = SaveFolder();
    if (folder.empty()) {
        eng::log::Error("save ", fileName, ": no data folder");
        return false;
    }
    const std::string main = folder + fileName;
    const std::string backup = folder + "_" + fileName;
    auto failed = [](const eng::file::Result& r) {
        eng::log::Error("save: ", r.message);
        return false;
    };
    // The new file is complete on disk before anything else moves, and each later step is one
    // rename, so a kill at any point leaves the old main file, or the backup, or the new file.
    SimpleEncrypt(data);
    std::string tmp;
    if (auto r = eng::file::WriteTemp(main, data, tmp); !r.ok) return failed(r);
    // Removes the temporary file so failed saves don't pile up leftovers. The original failure is
    // the one reported, whatever the deletion returns.
    auto abandon = [&tmp, &failed](const eng::file::Result& r) {
        eng::file::Delete(tmp);
        return failed(r);
    };
    if (eng::file::PathExists(main) && !eng::file::Exists(main)) {
        // Something that is not a file (a directory) holds the name: move it aside, keep it.
        if (auto r = eng::file::Rename(main, main + ".unreadable"); !r.ok) return abandon(r);
        eng::log::Warning("save: ", main, " was not a file; moved to ", main, ".unreadable");
    } else if (hasBackup && eng::file::Exists(main)) {
        // Replaces the older backup in the same step; without a main file the backup stays.
        if (auto r = eng::file::Rename(main, backup); !r.ok) return abandon(r);
    }
    // If this fails after the rotation, the previous save is under the backup name, where the next
    // load finds it.
    if (auto r = eng::file::Rename(tmp, main); !r.ok) return abandon(r);
    eng::file::SyncFolderOf(main);
    return true;
}

// True means only that bytes were read and unscrambled, not that they form a save; Parse decides
// that. On a failed read the output is cleared, so no partial text reaches the caller.
bool SaveGameManager::ReadPlain(const std::string& path, std::string& out) {
    if (!eng::file::Exists(path)) return false;
    if (auto r = eng::file::Read(path, out, kMaxSaveBytes); !r.ok) {
        eng::log::Error("load: ", r.message);
        out.clear();
        return false;
    }
    SimpleEncrypt(out);
    return true;
}

// Turns to the backup only when the main file can't be read. Damaged contents still count as a
// success here; the check of contents belongs to LoadSet.
bool SaveGameManager::LoadFromFile(const std::string& fileName, std::string& data, bool /*hasBackup*/) {
    const std::string folder = SaveFolder();
    data.clear();
    if (folder.empty()) return false;
    return ReadPlain(folder + fileName, data) || ReadPlain(folder + "_" + fileName, data);
}

void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory) LoadSet(mMandatory, MANDATORY_SAVE_NAME, false, mMandatoryMainUnreadable);
    if (optional) LoadSet(mOptional, OPTIONAL_SAVE_NAME, true, mOptionalMainUnreadable);
}

SaveGameManager::Candidate SaveGameManager::Inspect(const SaveGameDictionary& set, const std::string& path) {
    Candidate c;
    // Tests for anything at the path, not just a file, so a directory under the save's name is
    // reported as present and damaged instead of missing.
    c.present = eng::file::PathExists(path);
    if (!c.present) return c;
    std::string text;
    if (!ReadPlain(path, text)) {
        c.damage = "not a readable file";
        return c;
    }
    c.dict = Parse(text, &c.damage);
    if (!c.dict) {
        c.damage = "does not parse";
        return c;
    }
    // Structural damage already rules the file out as whole, so the sections aren't asked; the
    // dictionary is still returned for salvage.
    if (!c.damage.empty()) return c;
    for (auto& [key, section] : set) {
        const std::string* value = c.dict->Find(key);
        if (!value || value->empty()) continue;  // an absent section starts from its defaults
        if (std::string e = section->ReadError(*value); !e.empty()) {
            c.damage = "section " + key + ": " + e;
            break;
        }
    }
    return c;
}

// Picks one file for the whole set and never mixes sections from two. The order of preference is
// whole main, whole backup, main that parses, then backup that parses.
void SaveGameManager::LoadSet(SaveGameDictionary& set, const std::string& name, bool logParseFailure,
                              bool& mainUnreadable) {
    const std::string folder = SaveFolder();
    std::optional<LoadGameDictionary> dict;
    mainUnreadable = false;
    if (!folder.empty()) {
        const std::string mainPath = folder + name;
        Candidate main = Inspect(set, mainPath);
        const bool mainWhole = main.dict && main.damage.empty();
        // A missing main file isn't unreadable: there is nothing to rotate, so the next save
        // leaves the backup alone anyway.
        mainUnreadable = main.present && !mainWhole;
        if (mainWhole) {
            dict = std::move(main.dict);
        } else {
            // A missing or damaged main file: the backup is the previous good state. When the
            // backup is no better, each section takes what it can from whichever file parses.
            Candidate backup = Inspect(set, folder + "_" + name);
            const bool backupWhole = backup.dict && backup.damage.empty();
            // With logParseFailure off, a main file that doesn't parse is reported only if a whole
            // backup replaces it.
            if (main.present && (logParseFailure || main.dict || backupWhole))
                eng::log::Warning("load ", name, ": damaged file (", main.damage, ")",
                                  backupWhole ? "; the backup is loaded" : "; no whole backup either");
            if (backupWhole)
                dict = std::move(backup.dict);
            else if (main.dict)
                dict = std::move(main.dict);
            else
                dict = std::move(backup.dict);
        }
    }
    // Runs even when no file was found, so every registered section gets a SetData call and can
    // build its defaults from "". Sections must be registered before Load; keys in the file
    // without a section are passed over.
    for (auto& [key, section] : set) {
        const std::string* value = dict ? dict->Find(key) : nullptr;
        section->SetData(value ? *value : std::string());
    }
}

// Tries both the main file and the backup even if one deletion fails. Files that don't exist count
// as success.
bool SaveGameManager::DeleteSave(const std::string& fileName) {
    const std::string folder = SaveFolder();
    if (folder.empty()) return false;
    bool ok = true;
    for (const std::string& path : {folder + fileName, folder + "_" + fileName}) {
        if (!eng::file::Exists(path)) continue;
        if (auto r = eng::file::Delete(path); !r.ok) {
            eng::log::Error("delete save: ", r.message);
            ok = false;
        }
    }
    return ok;
}

// Also forgets the registrations, so later Save and Load calls do nothing until sections register
// again. The section objects and their values aren't touched.
void SaveGameManager::DeleteAll() {
    DeleteSave(MANDATORY_SAVE_NAME);
    DeleteSave(OPTIONAL_SAVE_NAME);
    mMandatory.Clear();
    mOptional.Clear();
}
