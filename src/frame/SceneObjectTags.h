#pragma once

/// Tag names of scene objects.
class SceneObjectTags {
public:
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    /// Every collider of the player's body parts; pickups and hazards react only to it.
    static constexpr const char* BodyPart = "BodyPart";
    /// Balloons, which deadly objects pop.
    static constexpr const char* Balloon = "Balloon";
};
