#pragma once

#include "frame/Multicast.h"

/// The game-wide events that tie the subsystems to the life of a level.
class ServicesEvents {
public:
    static inline Multicast<> OnInit;        ///< A scene was initialised as a game scene.
    static inline Multicast<> OnStartGame;   ///< The initialised scene is a level; before the player starts.
    static inline Multicast<> OnDeInit;      ///< A scene change begins; before the current scene unloads.
    static inline Multicast<bool> OnVictory; ///< A level was won; true when it is a stage of an episode.
    static inline Multicast<> OnDefeat;      ///< A level was lost; before it restarts.
    static inline Multicast<> OnSceneLoaded; ///< A scene finished loading and is current.
    static inline Multicast<int>
        OnSceneLoadFailed; ///< A scene (by build index) could not be loaded; none is current.
    static inline Multicast<> OnLoad3DLocation; ///< Kept for data compatibility; never raised by the game.

    static void Init() { OnInit.Invoke(); }
    static void StartGame() { OnStartGame.Invoke(); }
    static void DeInit() { OnDeInit.Invoke(); }
    static void Victory(bool isStage) { OnVictory.Invoke(isStage); }
    static void Defeat() { OnDefeat.Invoke(); }
    static void SceneLoaded() { OnSceneLoaded.Invoke(); }
    static void SceneLoadFailed(int buildIndex) { OnSceneLoadFailed.Invoke(buildIndex); }
    static void Load3DLocation() { OnLoad3DLocation.Invoke(); }

    /// Drops every handler of every event (tests and shutdown).
    static void ClearAll() {
        OnInit.Clear();
        OnStartGame.Clear();
        OnDeInit.Clear();
        OnVictory.Clear();
        OnDefeat.Clear();
        OnSceneLoaded.Clear();
        OnSceneLoadFailed.Clear();
        OnLoad3DLocation.Clear();
    }
};
