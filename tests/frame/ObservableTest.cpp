/*
 * Checks when an observable value tells its listeners about a change: only if the new value
 * differs from the old one, and not after a silent set.
 */
#include "frame/Observable.h"

#include <gtest/gtest.h>
#include <memory>

using Norvo::Utils::Observable;

TEST(Observable, ListenersRunOnlyWhenTheValueReallyChanges) {
    Observable<bool> stuck(false);
    std::vector<std::string> calls;
    stuck.AddUpdatedListener([&](const bool& value) { calls.push_back("updated " + std::to_string(value)); });
    stuck.AddChangedListener([&](const bool& value, const bool& old) {
        calls.push_back("changed " + std::to_string(value) + " from " + std::to_string(old));
    });

    // Only the first call reports. The second sets the same value, SetSilent changes it to false
    // unannounced, and the last call then finds it false already.
    stuck.SetValue(true);
    stuck.SetValue(true);
    stuck.SetSilent(false);
    stuck.SetValue(false);

    EXPECT_EQ(calls, (std::vector<std::string>{"updated 1", "changed 1 from 0"}));
    EXPECT_FALSE(stuck);
}

TEST(Observable, AnUpdatedListenerSeesTheNewValue) {
    Observable<int> value(1);
    int seen = 0;
    value.AddUpdatedListener([&](const int&) { seen = value.Value(); });
    value.SetValue(5);
    EXPECT_EQ(seen, 5);
}

TEST(Observable, RemovedListenersAreNotCalledAndEmptyReferencesAreEqual) {
    Observable<std::shared_ptr<int>> holder(nullptr);
    int calls = 0;
    const int id = holder.AddUpdatedListener([&](const std::shared_ptr<int>&) { ++calls; });
    // Null over null is no change. The count reaches 1 with the new pointer and stays there once
    // the listener is removed.
    holder.SetValue(nullptr);
    EXPECT_EQ(calls, 0);
    holder.SetValue(std::make_shared<int>(1));
    holder.RemoveUpdatedListener(id);
    holder.SetValue(nullptr);
    EXPECT_EQ(calls, 1);
}
