// The daily tasks' badge: shows its own object while some daily mission can be claimed. It looks
// when it is created and again whenever the missions change, until it is destroyed.
#pragma once
#include "engine/core/Behaviour.h"

class DailyTaskNotification : public eng::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void UpdateStatus();
};
