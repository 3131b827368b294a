#pragma once

#include "frame/LocationType.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/BaseUI.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

/// The developer screen, live only when the game settings' IsDebug is set: the log console, the
/// stored-setting toggles, colour-scheme and size shortcuts, the FPS overlay and the level grids.
class DebugUI : public BaseUI {
public:
    static inline float SausageSize = 1.0f; ///< Size the debug buttons gave the sausage; 1 at each init.

    glm::vec4 _defaultButtonColor{0.3f, 0.3f, 0.35f, 1.0f};
    glm::vec4 _activeButtonColor{0.25f, 0.73f, 0.31f, 1.0f};
    Platform::Ref<Platform::GameObject> _buttonsParent;
    Platform::Ref<Platform::UI::Button> _logButton;
    Platform::Ref<Platform::UI::Button> _buildLevelsButton;
    Platform::Ref<Platform::UI::Button> _configLevelsButton;
    Platform::Ref<Platform::UI::Button> _fpsButton;
    Platform::Ref<Platform::UI::Button> _reloadDebugButton;
    Platform::Ref<Platform::UI::Button> _faceButton;
    Platform::Ref<Platform::UI::Button> _sizeUpButton;
    Platform::Ref<Platform::UI::Button> _sizeDownButton;
    Platform::Ref<Platform::UI::Button> _lightButton;
    Platform::Ref<Platform::UI::Button> _biegeButton;
    Platform::Ref<Platform::UI::Button> _blueButton;
    Platform::Ref<Platform::UI::Button> _purpleButton;
    Platform::Ref<Platform::UI::Button> _hideUIButton;
    Platform::Ref<Platform::UI::Button> _hideHandButton;
    Platform::Ref<Platform::UI::Button> GreenScreenButton;
    Platform::Ref<Platform::GameObject> _logUI;
    Platform::Ref<Platform::GameObject> _buildLevelsUI;
    Platform::Ref<Platform::GameObject> _configLevelsUI;
    Platform::Ref<Platform::GameObject> _fpsUI;
    Platform::TemplateRef LabelObject; ///< One log line.
    Platform::Ref<Platform::UI::ScrollRect> _scrollRect;
    Platform::Ref<Platform::UI::RectTransform> _scrollView; ///< The console's content; lines go here.
    glm::vec4 _logColor{1.0f};
    glm::vec4 _warningColor{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 _errorColor{1.0f, 0.3f, 0.3f, 1.0f};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// Keeps the newest lines that fit in the console on show; lines grow as they wrap.
    void Update() override;
    void OnDestroy() override;

    void Log(const std::string& message);
    void LogWarning(const std::string& message);
    void LogError(const std::string& message);
    void LogException(const std::string& message);
    /// Scales the sausage by value on top of the size already given; its masses stay as they are.
    void ChangeSize(float value);
    /// Loads the scene through the scene service, then lets input in again.
    void LoadLevel(int buildIndex);

    /// The console line of a message: the text wrapped in its colour's tag.
    [[nodiscard]] static std::string ColouredLine(const std::string& message, glm::vec4 colour);
    /// Lines the console holds.
    [[nodiscard]] int LineCount() const { return _lines; }
    /// Whether the screen came alive (IsDebug was set when it was created).
    [[nodiscard]] bool Live() const { return _live; }

private:
    void BindButtons();
    void AddLine(const std::string& message, glm::vec4 colour);
    void ShowNewestLines();
    void Recolour();
    void Toggle(Platform::GameObject* panel);
    void SetLocationAndRestart(LocationType location);
    void ToggleStored(bool& flag, bool restart);
    void ToggleFaces();
    Platform::Routine LoadLevelRoutine(int buildIndex);

    bool _live = false;
    int _lines = 0;
    int _listeners[5] = {-1, -1, -1, -1, -1};
};
