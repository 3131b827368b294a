/*
 * Runs the developer screen: a log console, buttons that open panels, and shortcuts that change
 * stored settings or the running game. Awake reads IsDebug once and, only when it is set,
 * subscribes to the log events and binds the buttons; the later callbacks check that result in
 * _live. Each logged message becomes a coloured line through AddLine, and ShowNewestLines decides
 * which lines fit. Button handlers change a panel, the storage or a service, and Recolour then
 * paints the buttons from the state it reads back.
 */
#include "debug/DebugUI.h"

#include "debug/DebugUILabel.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/IInputService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/SDKUseUI.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "player/ForkController.h"
#include "player/PlayerController.h"
#include "ui/screens/ScreenHelpers.h"

#include <fmt/format.h>
#include <glm/common.hpp>

namespace {

// Looks at the object's own active flag, not its parents', so a panel counts as shown even while
// the whole screen is hidden. A missing panel counts as hidden.
bool Shown(const Platform::Ref<Platform::GameObject>& object) {
    return object && object->ActiveSelf();
}

void Paint(const Platform::Ref<Platform::UI::Button>& button, bool on, glm::vec4 active, glm::vec4 idle) {
    if (Platform::UI::Graphic* graphic = ScreenHelpers::GraphicOf(button.Get())) {
        graphic->Color = on ? active : idle;
    }
}

// Needs a running engine: the current one is used without a null check.
Platform::SceneManager& Scenes() {
    return Platform::Engine::Current()->Scenes();
}

} // namespace

void DebugUI::Awake() {
    // Read once for this instance: changing IsDebug later neither wakes nor stops a screen that
    // already exists.
    _live = Configs::Game.Get().IsDebug;
    if (!_live) {
        return;
    }
    // Shown and hidden once, so the overlay has woken and measures from its first showing.
    if (Platform::GameObject* fps = _fpsUI.Get()) {
        fps->SetActive(true);
        fps->SetActive(false);
    }
    // The log events can outlive this screen, so each listener holds a Ref and checks it before
    // use. The returned ids are kept by position, and OnDestroy must remove them from the same
    // events in the same order.
    _listeners[0] = Debug::OnLog.Add([self = Platform::Ref<DebugUI>(this)](const std::string& line) {
        if (DebugUI* debug = self.Get()) {
            debug->Log(line);
        }
    });
    _listeners[1] = Debug::OnWarning.Add([self = Platform::Ref<DebugUI>(this)](const std::string& line) {
        if (DebugUI* debug = self.Get()) {
            debug->LogWarning(line);
        }
    });
    _listeners[2] = Debug::OnError.Add([self = Platform::Ref<DebugUI>(this)](const std::string& line) {
        if (DebugUI* debug = self.Get()) {
            debug->LogError(line);
        }
    });
    _listeners[3] = Debug::OnException.Add([self = Platform::Ref<DebugUI>(this)](const std::string& line) {
        if (DebugUI* debug = self.Get()) {
            debug->LogException(line);
        }
    });
    // SausageSize is static, so this listener needs no reference to the screen.
    _listeners[4] = ServicesEvents::OnInit.Add([] { SausageSize = 1.0f; });
    BindButtons();
    SDKUseUI::SetDebugPanel(&GetGameObject());
}

void DebugUI::OnDestroy() {
    Debug::OnLog.Remove(_listeners[0]);
    Debug::OnWarning.Remove(_listeners[1]);
    Debug::OnError.Remove(_listeners[2]);
    Debug::OnException.Remove(_listeners[3]);
    ServicesEvents::OnInit.Remove(_listeners[4]);
}

void DebugUI::Start() {
    if (_live) {
        GetTransform().SetAsLastSibling();
    }
}

void DebugUI::OnEnable() {
    if (!_live) {
        // Without IsDebug the screen is inert: it never stays up.
        GetGameObject().SetActive(false);
        return;
    }
    // Settings, panels or the location may have changed while the screen was hidden, so the
    // colours are worked out again at each showing.
    Recolour();
}

void DebugUI::Update() {
    if (_live) {
        // A DebugUILabel can make its line taller over several frames, so the choice made when the
        // line was added has to be repeated.
        ShowNewestLines();
    }
}

void DebugUI::BindButtons() {
    // Skips a button that is not assigned. The action is taken by value and copied into the
    // listener because it must live on after BindButtons returns; it gets the screen as a
    // parameter, so the actions below capture nothing.
    const auto bind = [this](const Platform::Ref<Platform::UI::Button>& button,
                             std::function<void(DebugUI&)> action) {
        if (Platform::UI::Button* target = button.Get()) {
            target->OnClick.AddListener([self = Platform::Ref<DebugUI>(this), action] {
                if (DebugUI* debug = self.Get()) {
                    action(*debug);
                }
            });
        }
    };
    bind(_logButton, [](DebugUI& d) { d.Toggle(d._logUI.Get()); });
    bind(_buildLevelsButton, [](DebugUI& d) { d.Toggle(d._buildLevelsUI.Get()); });
    bind(_configLevelsButton, [](DebugUI& d) { d.Toggle(d._configLevelsUI.Get()); });
    bind(_fpsButton, [](DebugUI& d) { d.Toggle(d._fpsUI.Get()); });
    // These two settings restart the game and hide the screen, while the green screen below passes
    // false and leaves both running.
    bind(_hideUIButton, [](DebugUI& d) { d.ToggleStored(Norvo::Storage::Storage::Data().HideGameUI, true); });
    bind(_hideHandButton, [](DebugUI& d) { d.ToggleStored(Norvo::Storage::Storage::Data().HandOn, true); });
    bind(_reloadDebugButton, [](DebugUI& d) { d.GetGameObject().SetActive(true); });
    // Each colour button stands for one location; Recolour repeats the same pairs and must change
    // along with these.
    bind(_lightButton, [](DebugUI& d) { d.SetLocationAndRestart(LocationType::Kitchen); });
    bind(_purpleButton, [](DebugUI& d) { d.SetLocationAndRestart(LocationType::Kidsroom); });
    bind(_blueButton, [](DebugUI& d) { d.SetLocationAndRestart(LocationType::Bedroom); });
    bind(_biegeButton, [](DebugUI& d) { d.SetLocationAndRestart(LocationType::Garage); });
    bind(GreenScreenButton,
         [](DebugUI& d) { d.ToggleStored(Norvo::Storage::Storage::Data().GreenScreenOn, false); });
    bind(_faceButton, [](DebugUI& d) { d.ToggleFaces(); });
    // The factors multiply up and do not cancel out: one step up and one down give 1.1 * 0.9 =
    // 0.99, not 1.
    bind(_sizeUpButton, [](DebugUI& d) { d.ChangeSize(1.1f); });
    bind(_sizeDownButton, [](DebugUI& d) { d.ChangeSize(0.9f); });
}

void DebugUI::Toggle(Platform::GameObject* panel) {
    if (panel != nullptr) {
        panel->SetActive(!panel->ActiveSelf());
    }
    // Comes after SetActive because the paint reads the panels' active flags.
    Recolour();
}

// The flag is a reference into the stored data, so flipping it changes the storage directly and
// Save writes it out before any restart.
void DebugUI::ToggleStored(bool& flag, bool restart) {
    flag = !flag;
    Norvo::Storage::Storage::Save();
    if (restart) {
        if (IGameService* game = Services::Game()) {
            game->Restart();
        }
        // The screen hides even when there is no game service to restart. No recolour is needed
        // here, since OnEnable does it at the next showing.
        GetGameObject().SetActive(false);
        return;
    }
    Recolour();
}

void DebugUI::ToggleFaces() {
    bool& faces = Norvo::Storage::Storage::Data().ShowFaces;
    faces = !faces;
    Norvo::Storage::Storage::Save();
    // Faces change without a restart, so the new value is handed to the player and the fork now in
    // the scene. Either may be absent; the stored flag is changed all the same.
    if (auto* player = Scenes().FindObjectOfType<PlayerController>()) {
        player->SetFaceActive(faces);
    }
    if (auto* fork = Scenes().FindObjectOfType<ForkController>()) {
        fork->SetFaceActive(faces);
    }
    Recolour();
}

void DebugUI::SetLocationAndRestart(LocationType location) {
    if (IGameService* game = Services::Game()) {
        // The location is set first so that the restart already finds the new one.
        game->SetLocation(location);
        game->Restart();
    }
}

void DebugUI::Recolour() {
    const StorageData& stored = Norvo::Storage::Storage::Data();
    // Without a game service the location is None, which lights none of the four location buttons.
    const LocationType location =
        Services::Game() != nullptr ? Services::Game()->Location() : LocationType::None;
    const auto paint = [this](const Platform::Ref<Platform::UI::Button>& button, bool on) {
        Paint(button, on, _activeButtonColor, _defaultButtonColor);
    };
    paint(_logButton, Shown(_logUI));
    paint(_fpsButton, Shown(_fpsUI));
    // This button hides the hand, so it is lit when HandOn is false, the reverse of the other
    // stored flags.
    paint(_hideHandButton, !stored.HandOn);
    paint(_hideUIButton, stored.HideGameUI);
    paint(GreenScreenButton, stored.GreenScreenOn);
    paint(_faceButton, stored.ShowFaces);
    paint(_lightButton, location == LocationType::Kitchen);
    paint(_blueButton, location == LocationType::Bedroom);
    paint(_biegeButton, location == LocationType::Garage);
    paint(_purpleButton, location == LocationType::Kidsroom);
}

void DebugUI::ChangeSize(float value) {
    auto* player = Scenes().FindObjectOfType<PlayerController>();
    // Without a player the accumulated size stays as it was, so presses made then do not count
    // later.
    if (player == nullptr) {
        return;
    }
    PlayerController::SausageSizeChangedByDebug = true;
    // The player is given the accumulated size, not the single factor: two steps up from 1 pass
    // 1.1 and then about 1.21.
    SausageSize *= value;
    player->SetSize(SausageSize, false, false);
}

void DebugUI::LoadLevel(int buildIndex) {
    StartRoutine(LoadLevelRoutine(buildIndex));
}

Platform::Routine DebugUI::LoadLevelRoutine(int buildIndex) {
    if (ISceneService* scenes = Services::Scene()) {
        // Waits for the load to finish, so input is not enabled while the scene is still loading.
        // Without a scene service input is enabled right away.
        co_await scenes->LoadScene(buildIndex, true, false);
    }
    if (IInputService* input = Services::Input()) {
        input->SetEnabled(true);
    }
}

std::string DebugUI::ColouredLine(const std::string& message, glm::vec4 colour) {
    // Clamping keeps each channel within two hex digits, and adding 0.5 rounds to the nearest byte
    // because the conversion cuts off the fraction. The default warning colour (1, 0.85, 0.2, 1)
    // becomes FFD933FF.
    const glm::ivec4 bytes = glm::ivec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", bytes.r, bytes.g, bytes.b, bytes.a,
                       message);
}

void DebugUI::Log(const std::string& message) {
    AddLine(message, _logColor);
}
void DebugUI::LogWarning(const std::string& message) {
    AddLine(message, _warningColor);
}
void DebugUI::LogError(const std::string& message) {
    AddLine(message, _errorColor);
}
void DebugUI::LogException(const std::string& message) {
    // Exceptions share the error colour and cannot be told apart from errors by it.
    AddLine(message, _errorColor);
}

void DebugUI::AddLine(const std::string& message, glm::vec4 colour) {
    Platform::UI::RectTransform* content = _scrollView.Get();
    // With no content object or no line template the message is dropped without a warning, since a
    // warning would come back here through OnWarning.
    if (content == nullptr || LabelObject.Empty()) {
        return;
    }
    // ShowNewestLines takes child order as age, so a new line must end up as the last child of the
    // content.
    auto line = Platform::Templates::Instantiate(LabelObject.Name, &content->GetTransform());
    if (!line) {
        return; // a log line about a failed log line would never end
    }
    line.Value()->SetActive(true);
    if (auto* text = line.Value()->GetComponent<Platform::UI::Text>()) {
        text->SetText(ColouredLine(message, colour));
    }
    // The content grows upwards from the bottom of the console, so the newest line stays in view.
    ++_lines;
    ShowNewestLines();
}

void DebugUI::ShowNewestLines() {
    Platform::UI::RectTransform* content = _scrollView.Get();
    const Platform::UI::ScrollRect* scroll = _scrollRect.Get();
    // The height to fill is that of the object carrying the scroll rect, not of the content, which
    // holds the hidden lines too.
    const auto* viewport = scroll != nullptr ? scroll->GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    // The toolkit does not clip: lines that no longer fit the console are hidden instead.
    const float room = viewport->Size().y;
    if (room <= 0.0f) {
        return; // not laid out while the screen is hidden; sorted out once it shows
    }
    float used = 0.0f;
    const Platform::Transform& lines = content->GetTransform();
    for (int i = lines.ChildCount() - 1; i >= 0; --i) {
        Platform::GameObject& line = lines.GetChild(i)->GetGameObject();
        const auto* rect = line.GetComponent<Platform::UI::RectTransform>();
        used += rect != nullptr ? rect->SizeDelta.y : 0.0f;
        // Set on every pass in both directions, so a line hidden earlier comes back once there is
        // room for it.
        line.SetActive(used <= room);
    }
}

REFLECT_COMPONENT(DebugUI) {
    // The members _live, _lines and _listeners are left out because they are worked out at run
    // time.
    type.Field("_defaultButtonColor", &DebugUI::_defaultButtonColor)
        .Field("_activeButtonColor", &DebugUI::_activeButtonColor)
        .Field("_buttonsParent", &DebugUI::_buttonsParent)
        .Field("_logButton", &DebugUI::_logButton)
        .Field("_buildLevelsButton", &DebugUI::_buildLevelsButton)
        .Field("_configLevelsButton", &DebugUI::_configLevelsButton)
        .Field("_fpsButton", &DebugUI::_fpsButton)
        .Field("_reloadDebugButton", &DebugUI::_reloadDebugButton)
        .Field("_faceButton", &DebugUI::_faceButton)
        .Field("_sizeUpButton", &DebugUI::_sizeUpButton)
        .Field("_sizeDownButton", &DebugUI::_sizeDownButton)
        .Field("_lightButton", &DebugUI::_lightButton)
        .Field("_biegeButton", &DebugUI::_biegeButton)
        .Field("_blueButton", &DebugUI::_blueButton)
        .Field("_purpleButton", &DebugUI::_purpleButton)
        .Field("_hideUIButton", &DebugUI::_hideUIButton)
        .Field("_hideHandButton", &DebugUI::_hideHandButton)
        .Field("GreenScreenButton", &DebugUI::GreenScreenButton)
        .Field("_logUI", &DebugUI::_logUI)
        .Field("_buildLevelsUI", &DebugUI::_buildLevelsUI)
        .Field("_configLevelsUI", &DebugUI::_configLevelsUI)
        .Field("_fpsUI", &DebugUI::_fpsUI)
        .Field("LabelObject", &DebugUI::LabelObject)
        .Field("_scrollRect", &DebugUI::_scrollRect)
        .Field("_scrollView", &DebugUI::_scrollView)
        .Field("_logColor", &DebugUI::_logColor)
        .Field("_warningColor", &DebugUI::_warningColor)
        .Field("_errorColor", &DebugUI::_errorColor)
        .Operation("ChangeSize", &DebugUI::ChangeSize)
        .Operation("LoadLevel", &DebugUI::LoadLevel);
}
