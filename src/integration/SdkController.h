#pragma once

#include <functional>
#include <string>

/// The one door to the channel's adverts: knows the places by name, skips adverts in builds that
/// have none, turns a watched rewarded video into the caller's reward, and keeps the two native
/// slots from opening twice. Main thread only.
class SdkController {
public:
    static constexpr const char* BANNER = "banner";
    static constexpr const char* LEVEL_WIN = "level_win";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* EXIT_GAME = "exit_game";
    static constexpr const char* LOAD_MSG = "load_msg";
    static constexpr const char* MINI_VIDEO = "mini_video";

    static inline std::string m_videoParm = "dj_mfzs";
    /// False: rewarded videos are skipped and their rewards granted at once.
    static inline bool isAd = true;
    static inline bool isShowInad = false;
    /// The "load_msg" native advert is open.
    static inline bool isYsAdOpen = false;
    /// The "mini_video" native advert has been requested.
    static inline bool isOpenAdWhenRead = false;

    [[nodiscard]] static const std::string& VideoParm() { return m_videoParm; }

    /// Opens the advert of a place if it is the banner or the channel wants it at this level.
    static void creatAd(const std::string& place, int level);
    /// A rewarded video: reward runs once the advert was watched to the end, or at once when the
    /// build shows no adverts. A failed or missing advert grants nothing.
    static void creatVideoAD(const std::string& place, std::function<void()> reward);
    /// Opens (true) or closes the "load_msg" native advert; repeated requests are ignored.
    static void creatYsAD(bool isOpen);
    /// Opens (once ready) or closes the "mini_video" native advert; repeated requests are ignored.
    static void OpenYsAdWhenRead(bool isVis);
    static void closeAd(const std::string& adPositioname);
    [[nodiscard]] static bool adReady(const std::string& parm);
    static void openMoreGame();
    static void PrivacyPolicy();
    static void UserAgreementBy();
    static void OnClickOpenDaemonScreenDebugDialog();

    /// Back to the state of a fresh run (tests).
    static void Reset();
};
