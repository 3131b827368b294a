// Layout and batching of a shop screen: a scrolling grid of 50 cards, each a frame, an icon,
// a price label and a button graphic (200 graphics with the canvas furniture). Goal: 0.2 ms a frame.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace Platform::UI;

namespace {

// Creates a named object in the scene and hangs it under the parent, with its anchors and size set
// in one go. Equal anchors pin it to a point, as for a card's icon, while different ones stretch
// it with the parent, which is why the view can pass a negative size as an inset. The returned
// reference is to the scene's object, so callers add their components to it directly.
GameObject& Element(Scene* scene, const char* name, GameObject& parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, scene);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = RectTransform::Require(*object);
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.SizeDelta = size;
    return *object;
}

// Builds the whole screen once in its constructor, so the benchmarks time only later updates of a
// finished tree. The folder must stay declared before the engine: the engine's initialiser reads
// its path, and members are destroyed in reverse order, so the engine goes first.
struct ShopScreen {
    Testing::TempFolder folder; // a fresh save folder, so runs at once do not collide
    Engine engine{EngineSettings{.PersistentDir = folder.Path()}};
    UISystem* ui = nullptr;
    ScrollRect* scroll = nullptr;
    DrawList list;

    ShopScreen() {
        Scene* scene = engine.Scenes().CreateScene("UI");
        engine.Scenes().SetActiveScene(scene);
        ui = engine.AddSystem<UISystem>();
        ui->SetScreenSize({1080, 2340});
        GameObject* canvas = GameObject::Create("Canvas", scene);
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject& view = Element(scene, "View", *canvas, {0, 0}, {1, 1}, {-80, -400});
        view.AddComponent<Image>()->Color = {0, 0, 0, 0.3f};
        view.AddComponent<RectMask2D>();
        GameObject& content = Element(scene, "Content", view, {0, 1}, {1, 1}, {0, 0});
        RectTransform::Require(content).Pivot = {0.5f, 1.0f};
        auto* grid = content.AddComponent<GridLayoutGroup>();
        // With three columns the grid needs 3 × 300 + 2 × 20 + 2 × 20 = 980 units across. The 50
        // cards fill 17 rows, the last with two cards, or 17 × 380 + 16 × 20 + 40 = 6820 units of
        // height.
        grid->CellSize = {300, 380};
        grid->Spacing = {20, 20};
        grid->Padding = {20, 20, 20, 20};
        grid->Constraint = GridConstraint::FixedColumnCount;
        grid->ConstraintCount = 3;
        content.AddComponent<ContentSizeFitter>()->FitVertical = true;
        scroll = view.AddComponent<ScrollRect>();
        scroll->Content = &RectTransform::Require(content);
        for (int i = 0; i < 50; ++i) {
            GameObject& card = Element(scene, "Card", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 380});
            card.AddComponent<Image>()->Color = {0.9f, 0.9f, 0.95f, 1};
            Element(scene, "Icon", card, {0.5f, 0.6f}, {0.5f, 0.6f}, {200, 200}).AddComponent<Image>();
            GameObject& price = Element(scene, "Price", card, {0, 0}, {1, 0.2f}, {0, 0});
            auto* text = price.AddComponent<Text>();
            // Prices run from 100 to 5000, so the labels differ from card to card and have three
            // or four digits.
            text->Value = std::to_string(100 * (i + 1));
            text->FontSize = 48;
            text->Alignment = TextAnchor::MiddleCenter;
            GameObject& buy = Element(scene, "Buy", card, {0.8f, 0.9f}, {0.8f, 0.9f}, {80, 80});
            buy.AddComponent<Image>()->Color = {0.2f, 0.8f, 0.3f, 1};
            buy.AddComponent<Button>();
        }
        // One pass before timing leaves the first layout and the first fill of the list out of the
        // measured loop. Refresh comes before Build, which reads the tree.
        ui->Refresh();
        list.Build(ui->Tree());
    }
};

void BM_ShopGridLayoutAndBatch(benchmark::State& state) {
    ShopScreen shop;
    for (auto _ : state) {
        shop.ui->Refresh();
        shop.list.Build(shop.ui->Tree());
        benchmark::DoNotOptimize(shop.list.Vertices.data());
    }
    // The counters are set after the loop, so they cost no measured time and describe the last
    // frame built.
    state.counters["graphics"] = static_cast<double>(shop.ui->Tree().Entries().size());
    state.counters["commands"] = static_cast<double>(shop.list.Commands.size());
}
BENCHMARK(BM_ShopGridLayoutAndBatch)->Unit(benchmark::kMicrosecond);

void BM_ShopGridWhileScrolling(benchmark::State& state) {
    ShopScreen shop;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        // The sine keeps the position within 0 to 1. At 0.01 a frame, a full sweep down and back
        // takes about 628 frames, so the position changes from one frame to the next.
        shop.scroll->SetNormalizedPosition({0.0f, 0.5f + 0.5f * std::sin(t)});
        shop.ui->Refresh();
        shop.list.Build(shop.ui->Tree());
        benchmark::DoNotOptimize(shop.list.Vertices.data());
    }
}
BENCHMARK(BM_ShopGridWhileScrolling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
