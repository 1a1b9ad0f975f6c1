// The computer opponent's plans.
#pragma once

// Numbers the aims AIControl can hold, with None as its starting value.
enum class TaskIndex {
    None = 0,
    WantToAtk = 1,
    WantToStrongAtk = 2,
    WantToCounter = 3,
    WantToUltimateMove = 4,
    WantToTransform = 5,
    WantToChargeEnergy = 6,
    WantToNormalMove = 7,
};
