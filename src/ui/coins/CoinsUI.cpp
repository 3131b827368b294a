/*
 * Shows a coin total and animates pooled icons that raise it as they land. SpawnCoins takes enough
 * icons from the pool and starts one Flight routine per launch; Flight moves them each frame
 * through CoinFlight and calls Land for each arrival. Land raises the number and enlarges the
 * counter group, which Update then eases back to normal size. An icon's active flag doubles as its
 * in-use mark, so hiding it is what returns it to the pool.
 */
#include "ui/coins/CoinsUI.h"

#include "frame/Debug.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "ui/coins/LayerHelpers.h"

#include <algorithm>
#include <glm/vector_relational.hpp>
#include <string>

using Platform::UI::RectTransform;

REFLECT_COMPONENT(CoinsUI) {
    type.Field("_coinsText", &CoinsUI::_coinsText)
        .Field("_moneyPool", &CoinsUI::_moneyPool)
        .Field("_moneySpawnRadius", &CoinsUI::_moneySpawnRadius)
        .Field("_moneyMoveRadius", &CoinsUI::_moneyMoveRadius)
        .Field("_moneySpeed", &CoinsUI::_moneySpeed)
        .Field("_addScale", &CoinsUI::_addScale)
        .Field("_scaleDownSpeed", &CoinsUI::_scaleDownSpeed)
        .Field("_coinsParent", &CoinsUI::_coinsParent)
        .Field("_glowImage", &CoinsUI::_glowImage)
        .Field("_moneyIcon", &CoinsUI::_moneyIcon)
        .Field("_moneyPoolCount", &CoinsUI::_moneyPoolCount)
        .Field("_moneySoundsDelay", &CoinsUI::_moneySoundsDelay)
        .Operation("Stop", &CoinsUI::Stop);
}

int CoinsUI::Coins() const {
    return _coins;
}

// The number is kept even when there is no text to show it, so Land can go on adding to it.
void CoinsUI::SetCoins(int coins) {
    _coins = coins;
    if (Platform::UI::Text* text = _coinsText.Get()) {
        text->SetText(std::to_string(coins));
    }
}

bool CoinsUI::Enabled() const {
    return GetGameObject().ActiveSelf();
}

void CoinsUI::SetEnabled(bool enabled) {
    GetGameObject().SetActive(enabled);
}

void CoinsUI::SetActive(bool active) {
    GetGameObject().SetActive(active && !Norvo::Storage::Storage::Data().HideGameUI);
}

void CoinsUI::Awake() {
    // The id is kept because OnDestroy needs it to remove this subscription.
    _deInitId = ServicesEvents::OnDeInit.Add(this, &CoinsUI::Stop);
}

void CoinsUI::Start() {
    BuildPool();
}

void CoinsUI::OnDisable() {
    Stop();
}

void CoinsUI::OnDestroy() {
    ServicesEvents::OnDeInit.Remove(_deInitId);
}

namespace {
constexpr float REST_EPSILON = 1e-4f;
} // namespace

void CoinsUI::Update() {
    RectTransform* group = _coinsParent.Get();
    if (group == nullptr) {
        return;
    }
    Platform::Transform& transform = group->GetTransform();
    glm::vec3 scale = transform.LocalScale();
    // The glow is set before the rest check below, so the frame after the scale snaps to 1 still
    // brings the alpha down to 0. A scale of 1.05 gives alpha 0.1, and 1.5 or more gives full
    // alpha.
    if (Platform::UI::Graphic* glow = _glowImage.Get()) {
        glow->Color.a = std::clamp((scale.x - 1.0f) * 2.0f, 0.0f, 1.0f);
    }
    if (scale == glm::vec3(1.0f)) {
        return; // at rest: writing the same scale would still mark the layout for a rebuild
    }
    // Closes a share of the remaining gap each frame. With a speed of 20 and a frame of 0.016 s
    // the share is 0.32, so 1.05 becomes 1.034. The clamp keeps a long frame from overshooting 1.
    scale +=
        (glm::vec3(1.0f) - scale) * std::clamp(Platform::Time::DeltaTime() * _scaleDownSpeed, 0.0f, 1.0f);
    if (glm::all(glm::lessThan(glm::abs(scale - glm::vec3(1.0f)), glm::vec3(REST_EPSILON)))) {
        scale = glm::vec3(1.0f); // the approach stalls a rounding step short of 1
    }
    transform.SetLocalScale(scale);
}

// Runs from Start and also from TakeCoin, since a launch may come before Start. The flag is set
// before any work, so a failed build is not repeated on later calls.
void CoinsUI::BuildPool() {
    if (_poolBuilt) {
        return;
    }
    _poolBuilt = true;
    if (_moneyPool.empty()) {
        Debug::LogError("coin counter \"" + GetGameObject().Path() + "\" has no coin templates");
        return;
    }
    for (int i = 0; i < _moneyPoolCount; ++i) {
        // Stops at the first failure, so one bad template does not log an error for every
        // remaining coin.
        if (BuildCoin() == nullptr) {
            return;
        }
    }
}

RectTransform* CoinsUI::BuildCoin() {
    if (_moneyPool.empty()) {
        return nullptr;
    }
    // Idle coins sit beside the counter under its parent, or under the counter itself when it has
    // no parent.
    Platform::Transform* parent = GetTransform().Parent();
    Platform::Transform& under = parent != nullptr ? *parent : GetTransform();
    const int pick = Platform::Random::Range(0, static_cast<int>(_moneyPool.size()));
    auto built = LayerHelpers::Build(_moneyPool[pick], under, GetGameObject().Path() + " _moneyPool");
    if (!built) {
        Debug::LogError(built.Error());
        return nullptr;
    }
    Platform::GameObject* coin = built.Value();
    // Inactive means free, so a new coin must start hidden for TakeCoin to find it later.
    coin->SetActive(false);
    RectTransform& rect = RectTransform::Require(*coin);
    _moneyObjectsPool.emplace_back(&rect);
    return &rect;
}

RectTransform* CoinsUI::TakeCoin() {
    BuildPool();
    Platform::Transform* parent = GetTransform().Parent();
    for (const auto& pooled : _moneyObjectsPool) {
        RectTransform* coin = pooled.Get();
        if (coin != nullptr && !coin->GetGameObject().ActiveSelf()) {
            // Flight moved the coin under the counter, so a reused one is first put back under the
            // counter's parent.
            coin->GetTransform().SetParent(parent, false);
            coin->GetGameObject().SetActive(true);
            return coin;
        }
    }
    // The pool has no upper limit: when every coin is busy another is built and stays in the pool.
    // The result is null if that build fails.
    RectTransform* coin = BuildCoin();
    if (coin != nullptr) {
        coin->GetGameObject().SetActive(true);
    }
    return coin;
}

// Callers divide and multiply by this, so a missing canvas or a factor of 0 falls back to 1.
float CoinsUI::ScaleFactor() const {
    const Platform::Canvas* canvas = GetComponentInParent<Platform::Canvas>(true);
    return canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
}

// Prefers the coin icon, then the counter group, then the local origin.
glm::vec2 CoinsUI::EndPoint() const {
    const Platform::Component* target = _moneyIcon.Get();
    if (target == nullptr) {
        target = _coinsParent.Get();
    }
    if (target == nullptr) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(GetTransform().InverseTransformPoint(target->GetTransform().Position()));
}

void CoinsUI::SpawnCoins(glm::vec3 worldPosition, int count, const SpawnCoinsData& data) {
    const float scaleFactor = ScaleFactor();
    glm::vec2 screen;
    if (const Platform::Camera* camera = Platform::Camera::Main()) {
        // Converts pixels to UI units; Flight multiplies by the same factor to get the pixels
        // back.
        screen = glm::vec2(camera->WorldToScreenPoint(worldPosition)) / scaleFactor;
    } else if (const Platform::Canvas* canvas = GetComponentInParent<Platform::Canvas>(true)) {
        // The root canvas is the screen in UI units.
        screen = canvas->Rect().Size() * 0.5f;
    } else {
        screen = glm::vec2(0.0f);
    }
    SpawnCoins(screen, count, data);
}

// Component::Enabled() is written in full because CoinsUI has its own Enabled(), which tests the
// object instead. A launch refused here adds nothing to the number.
void CoinsUI::SpawnCoins(glm::vec2 screenPosition, int count, const SpawnCoinsData& data) {
    // A hidden counter has nowhere to fly to; the flows launch only while it is shown.
    if (!Component::Enabled() || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    SpawnCoinsData launch = data;
    // MoneyScale is the divisor in the loop below and Scale divides in Land and
    // CoinFlight::Advance, so neither may be 0.
    launch.MoneyScale = std::max(1, launch.MoneyScale);
    if (launch.Scale <= 0.0f) {
        launch.Scale = 1.0f;
    }
    std::vector<Platform::Ref<RectTransform>> coins;
    for (int i = 0; i < count; ++i) {
        // Takes one icon per started group of MoneyScale coins: a count of 10 with MoneyScale 4
        // takes icons at 0, 4 and 8, which later land as 4, 4 and 2. A null from TakeCoin is kept,
        // so its share still arrives.
        if (i % launch.MoneyScale == 0) {
            coins.emplace_back(TakeCoin());
        }
    }
    _stop = false;
    // Drops finished handles here so the list does not grow with every launch.
    std::erase_if(_flights,
                  [](const Platform::RoutineHandle& flight) { return !flight || flight->Finished(); });
    _flights.push_back(StartRoutine(Flight(std::move(coins), screenPosition, count, launch)));
}

// Coins still in the air are not added to the number. The routines are stopped before the icons
// are hidden, so no flight goes on moving an icon that has become free.
void CoinsUI::Stop() {
    _stop = true;
    for (const Platform::RoutineHandle& flight : _flights) {
        if (flight && !flight->Finished()) {
            StopRoutine(flight);
        }
    }
    _flights.clear();
    for (const auto& pooled : _moneyObjectsPool) {
        if (RectTransform* coin = pooled.Get()) {
            coin->GetGameObject().SetActive(false);
        }
    }
}

void CoinsUI::Land(const SpawnCoinsData& data, int& left) {
    // Every icon stands for MoneyScale coins but the last, which brings the rest, so a launch adds
    // exactly its count.
    const int add = std::min(data.MoneyScale, left);
    left -= add;
    SetCoins(_coins + add);
    if (RectTransform* group = _coinsParent.Get()) {
        Platform::Transform& transform = group->GetTransform();
        // Growth is per icon, not per coin, and adds up: three landings in one frame at 0.05 and
        // Scale 1 take the group from 1 to 1.15.
        transform.SetLocalScale(transform.LocalScale() + glm::vec3(_addScale / data.Scale));
    }
    if (data.FinishHaptic) {
        if (IFeedbackService* feedback = Services::Feedback()) {
            feedback->HapticLimited(FeedbackHapticTypes::LightImpact);
        }
    }
}

// The coroutine outlives the call that starts it, so its arguments are taken by value.
Platform::Routine CoinsUI::Flight(std::vector<Platform::Ref<RectTransform>> coins, glm::vec2 from, int count,
                                  SpawnCoinsData data) {
    // For speed and both spreads, zero or less in the launch data means the counter's own setting.
    const float speed = data.MoneySpeed > 0.0f ? data.MoneySpeed : _moneySpeed;
    const float spawnSpread = data.SpawnRadius > 0.0f ? data.SpawnRadius : _moneySpawnRadius;
    const float midSpread = data.MoveRadius > 0.0f ? data.MoveRadius : _moneyMoveRadius;
    // The launch point is screen UI units; the counter's own coordinates are what the coins fly in.
    const glm::vec3 launchPixels(from * ScaleFactor(), 0.0f);
    const glm::vec2 launch(GetTransform().InverseTransformPoint(launchPixels));
    std::vector<FlyingCoin> flying;
    flying.reserve(coins.size());
    for (const auto& coin : coins) {
        if (RectTransform* rect = coin.Get()) {
            // The icon must be a child of the counter, because PlacePivotAt takes a point in the
            // parent's local space and launch is in the counter's.
            rect->GetTransform().SetParent(&GetTransform(), false);
            LayerHelpers::PlacePivotAt(*rect, launch);
        }
        flying.push_back({coin, CoinFlight::Draw(launch, spawnSpread, midSpread, speed, data.Scale)});
    }
    // Read once per launch, so icons in the air do not follow a target that moves.
    const glm::vec2 end = EndPoint();
    int left = std::max(count, 0);
    bool inFlight = true;
    while (inFlight) {
        inFlight = false;
        const float dt = Platform::Time::DeltaTime();
        for (FlyingCoin& coin : flying) {
            if (coin.Flight.Landed()) {
                continue;
            }
            RectTransform* rect = coin.Coin.Get();
            if (rect == nullptr) {
                // A coin that could not be built or is gone still brings its share.
                coin.Flight.T = 1.0f;
                Land(data, left);
                continue;
            }
            // A coin drawn with speed 2 lands after 0.5 s at Scale 1 and after 1 s at Scale 2.
            const CoinFlight::Pose pose = coin.Flight.Advance(dt, data.Scale, data.MovePercent01, end);
            LayerHelpers::PlacePivotAt(*rect, pose.Position);
            rect->GetTransform().SetLocalScale(glm::vec3(pose.Scale));
            if (coin.Flight.Landed()) {
                rect->GetGameObject().SetActive(false);
                Land(data, left);
            } else {
                // One coin still in the air keeps the loop going; the routine ends after a pass in
                // which none is.
                inFlight = true;
            }
        }
        co_await Platform::WaitForEndOfFrame();
    }
}
