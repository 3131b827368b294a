// The shipped shop screen open on a catalogue of 200 items, scrolled: layout and batching a frame.
// Goal: below 0.2 ms a frame on one core.
#include "ShippedUi.h"

#include "economy/ContentSingleton.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/ScrollRect.h"
#include "ui/screens/shop/ShopUI.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The base constructor has loaded the UI and hidden its screens before this one shows the shop and
// fills it. The benchmark then calls Refresh and Build itself instead of running engine frames, so
// it times layout and batching alone.
struct OpenShop : Bench::ShippedUi {
    ShopUI* shop = nullptr;
    Platform::UI::ScrollRect* scroll = nullptr;
    Platform::UI::DrawList list;

    OpenShop() {
        shop = UIController::Instance->Get<ShopUI>();
        shop->SetActive(true);
        std::vector<ShopContentListData> cards(200);
        for (size_t i = 0; i < cards.size(); ++i) {
            cards[i].Id = "item-" + std::to_string(i);
            // The divisors 3, 7 and 4 mix the card states: 67 of the 200 are unavailable, 29
            // unlocked and 50 paid by adverts. Card 0 is all three at once, and costs run from 50
            // to 10000.
            cards[i].Available = i % 3 != 0;
            cards[i].Unlocked = i % 7 == 0;
            cards[i].CostType = i % 4 == 0 ? ContentDataCostType::Ads : ContentDataCostType::Сurrency;
            cards[i].Cost = static_cast<int>(50 * (i + 1));
        }
        shop->ShopContentListUI->Init(std::move(cards));
        engine.RunFrames(1, Bench::FRAME);
        // The scroll rect is looked up on the parent of the list's own object.
        scroll = shop->ShopContentListUI->GetTransform()
                     .Parent()
                     ->GetGameObject()
                     .GetComponent<Platform::UI::ScrollRect>();
        ui->Refresh();
        list.Build(ui->Tree());
    }
};

void BM_ShopScreenScrolling200Items(benchmark::State& state) {
    OpenShop open;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        open.scroll->SetNormalizedPosition({0.0f, 0.5f + 0.5f * std::sin(t)});
        open.ui->Refresh();
        open.list.Build(open.ui->Tree());
        benchmark::DoNotOptimize(open.list.Vertices.data());
    }
    // Counted from the list's items, as the vector of cards was moved into Init.
    state.counters["cards"] = static_cast<double>(open.shop->ShopContentListUI->Items.size());
    state.counters["graphics"] = static_cast<double>(open.ui->Tree().Entries().size());
    state.counters["commands"] = static_cast<double>(open.list.Commands.size());
}
BENCHMARK(BM_ShopScreenScrolling200Items)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
