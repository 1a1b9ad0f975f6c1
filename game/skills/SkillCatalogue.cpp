// The skill component names, by family.
#include "skills/SkillCatalogue.h"

namespace skills {

const std::vector<std::string>& AllSkillComponents() {
    static const std::vector<std::string> names = {
        // caster helpers
        "ManagerTurnOnOffCollider",
        "AutoDisableBodyCollider",
        // dash-and-strike controllers
        "RunAndHitSkillControl",
        "RunAndTeleportSkillControl",
        "CatchAndHitSkillControl",
        "DashAndHitSkillControl",
        "BindCatchSkill",
        "BindRope",
        // scripted and play-list sequencers
        "TeleportSkillControl",
        "ThunderSkillControl",
        "ImmuteSkillControl",
        "TimeBreakControl",
        "ZenModeControl",
        // hit areas
        "DelayMultiHitSkill",
        "KillSelf",
        "SkillCircleExpand",
        // moving hit objects
        "StarDustSkill",
        "GhostSkill",
        "SkillRainFire",
        "SkillBulletReturnBack",
        // phase-animation, clone and illusion skills
        "SkillTeleportAndHit",
        "SkillTeleportAndHitS3",
        "SkillDashAndHit",
        "SkillPull",
        "SkillTeleportAndFireBullet",
        "SkillCloneShadow",
        "SkillIllusion",
        // marker bullets and the skills they drive
        "BulletMoveTeleportKunai",
        "BulletMoveTeleportBlaze",
        "BulletMoveTeleportGale",
        "BulletMoveDashOrbS3",
        "BulletMoveToSealed",
        "BulletSpawnOtherShuriken",
        "BulletTrapWaveTeleport",
        "BulletMoveTeleportIce",
        "SkillFireBulletAndTeleport",
        "SkillJump",
        "ManagetBulletSpawn",
        // ki beams, ki blasts and energy spheres
        "KiWaveNew",
        "KiWave",
        "KiBlast",
        "UltimateKiBlast",
        "UltimateKiBlastOnGround",
        "Nova",
        "NovaSimple",
        "TenTenNova",
        "EnergyGlobeControl",
        // explosions, straight, curving and homing bullets
        "ExplosionBlast",
        "ExplosionSkill",
        "Firework",
        "BulletMoveForward",
        "BulletMoveBezier",
        "BulletMoveBezierSkill",
        "BulletMoveAroundEnemySkill",
        "SpawnRandomBullet",
        "BulletMoveTower",
        "BulletShurikenMove",
        "SpawnBulletSpiralS3Move",
    };
    return names;
}

}  // namespace skills
