// One fighter's saved progress: level 0 is locked, 1 to 30 unlocked.
#pragma once

// Holds a fighter's id, level and piece count. LevelUp and SetPiece respect the limits, but the
// constructor and Serialize store values unchecked, so Clamp has to run after a load.
class CharacterSaveInfo {
public:
    static constexpr int MaxLevel = 30;

    CharacterSaveInfo() = default;
    CharacterSaveInfo(int id, int level, int piece) : _Id(id), _CurrentLevel(level), _CurrentPiece(piece) {}

    int Id() const { return _Id; }
    int CurrentLevel() const { return _CurrentLevel; }
    int CurrentPiece() const { return _CurrentPiece; }
    // Takes a locked fighter from 0 to 1, which unlocks it; at MaxLevel it changes nothing.
    void LevelUp() {
        if (_CurrentLevel < MaxLevel) ++_CurrentLevel;
    }

    void SetPiece(int piece) { _CurrentPiece = piece < 0 ? 0 : piece; }

    // Brings values read from a save into range.
    void Clamp() {
        if (_CurrentLevel < 0) _CurrentLevel = 0;
        if (_CurrentLevel > MaxLevel) _CurrentLevel = MaxLevel;
        if (_CurrentPiece < 0) _CurrentPiece = 0;
    }

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("_Id", _Id);
        ar("_CurrentLevel", _CurrentLevel);
        ar("_CurrentPiece", _CurrentPiece);
    }

private:
    int _Id = 0;
    int _CurrentLevel = 0;
    int _CurrentPiece = 0;
};
