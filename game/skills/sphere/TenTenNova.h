// An aimed sphere that shows its strike effect while it grinds a fighter: aimed at that
// fighter when it appears, hidden again once the sphere is back at full speed.
#pragma once
#include "skills/sphere/Nova.h"

class TenTenNova : public Nova {
public:
    eng::Ref<eng::Transform> HitEffect;

    void OnEnable() override;
    void Serialize(eng::Archive& ar) override;

protected:
    void Step() override;
};
