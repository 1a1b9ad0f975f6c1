// The save service: gathers the registered sections into one scrambled file per set, keeps the
// previous file as a backup, and hands every section its text at load. Main thread only.
// Writes are crash-safe: the new file is written and synced beside the old one, then the old
// main file is renamed over the backup and the new one over the main file, so a kill at any
// step leaves a readable save. A failed write keeps the sections marked so the next save
// retries. A main file that cannot be read back, or holds a section its owner cannot read,
// falls back to the backup, and is then never rotated over it.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "foundation/framework/Singleton.h"
#include "foundation/save/ISaveData.h"
#include "foundation/save/SaveGameDictionary.h"

class SaveGameManager : public Singleton<SaveGameManager> {
public:
    SaveGameManager() = default;
    static constexpr const char* MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
    static constexpr const char* OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";
    // Scrambling key when the device reports no id: XOR with an empty key is undefined, and a
    // fixed key keeps saves readable on such a machine.
    static constexpr const char* FALLBACK_KEY = "korvane-local-device";

    void RegisterMandatoryData(const std::string& name, ISaveData* data);
    void RegisterOptionalData(const std::string& name, ISaveData* data);
    // Drops a section (by pointer) from both sets; a section that dies before the run ends must.
    void Unregister(const ISaveData* data);

    void Save(bool mandatory, bool optional, bool hasBackup);
    void Load(bool mandatory, bool optional);

    // `data` is the plain text; scrambled on its way to disk.
    bool SaveToFile(const std::string& fileName, std::string data, bool hasBackup);
    // Reads fileName, else "_" + fileName, and unscrambles. hasBackup is not consulted.
    bool LoadFromFile(const std::string& fileName, std::string& data, bool hasBackup);
    void SimpleEncrypt(std::string& data) const;
    bool DeleteSave(const std::string& fileName);
    void DeleteAll();

    // The plain file text of a set: {"_keys":[...],"_values":[...]}, compact UTF-8.
    static std::string Serialize(const LoadGameDictionary& dict);
    // nullopt when the text is not a JSON object; missing or malformed members read as empty.
    // `damage` gets the first structural fault of a text that parses ("" for a whole file).
    static std::optional<LoadGameDictionary> Parse(const std::string& text, std::string* damage = nullptr);

    // Where the files live (default: Utility::GetSavePath) and where the key comes from
    // (default: Utility::GetUDID). Tests point these at a temp folder and at another "device".
    void SetSaveFolder(const std::string& folder);
    std::string SaveFolder() const;
    void SetKeySource(std::function<std::string()> source);
    std::string ScrambleKey() const;

    const SaveGameDictionary& Mandatory() const { return mMandatory; }

private:
    // One file as the load sees it: present (anything at the path), its dictionary when it
    // parses, and what is damaged in it ("" when every registered section can be read).
    struct Candidate {
        bool present = false;
        std::optional<LoadGameDictionary> dict;
        std::string damage;
    };
    Candidate Inspect(const SaveGameDictionary& set, const std::string& path);
    void SaveSet(SaveGameDictionary& set, const std::string& name, bool hasBackup, bool& mainUnreadable);
    void LoadSet(SaveGameDictionary& set, const std::string& name, bool logParseFailure, bool& mainUnreadable);
    bool ReadPlain(const std::string& path, std::string& out);

    SaveGameDictionary mMandatory;
    SaveGameDictionary mOptional;
    std::string mFolder;
    std::function<std::string()> mKeySource;
    // Set when the last load found the main file present but unreadable: rotating it over the
    // good backup would leave no readable copy if the next write failed.
    bool mMandatoryMainUnreadable = false;
    bool mOptionalMainUnreadable = false;
};
