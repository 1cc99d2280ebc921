#pragma once
// Shared by the tests of the commit store: a notifier that records what it is told, a driver
// that can be made to fail one operation, the text of an error without its process part, and
// an opened store over the small model of the commit state tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commitstate/commit_state_support.h"

#include "Oktra_CommitStore.h"
#include "Oktra_CommitStoreNotifying.h"
#include "Oktra_Constants.h"

// Inside the runtime's namespace, where the operation rows name their types unqualified.
namespace Oktra::StoreTestSupport {

// Forwards every operation to another driver after `before` saw its name; `before` may throw.
#define STORE_TEST_HOOKED_FORWARD(name, pythonName, Result, parameters, arguments, tx) \
    Result name parameters override {                                                  \
        if (before) before(#name);                                                     \
        return inner->name arguments;                                                  \
    }

class HookedDriver final : public CommitDatabasing {
public:
    explicit HookedDriver(std::shared_ptr<CommitDatabasing> driver) : inner(std::move(driver)) {}

    OKTRA_COMMIT_DATABASING_OPERATIONS(STORE_TEST_HOOKED_FORWARD)

    std::shared_ptr<CommitDatabasing> inner;
    std::function<void(const std::string&)> before;
};

#undef STORE_TEST_HOOKED_FORWARD

}  // namespace Oktra::StoreTestSupport

namespace StoreTest {

using Oktra::StoreTestSupport::HookedDriver;

// "component:domain:code:message": what identifies an error, without the process and host.
inline std::string errorLine(const Oktra::Error& error) {
    return error.component() + ":" + error.domain() + ":" + std::to_string(error.code()) + ":" + error.message();
}

inline std::string raisedLine(const std::function<void()>& raise) {
    return errorLine(StateTest::raised(raise));
}

// Every notification by name, in the order received; the errors of dispatchError beside.
class Recorder final : public Oktra::CommitStoreNotifying {
public:
#define STORE_TEST_RECORD(name) \
    void name() override { record(#name); }
    OKTRA_COMMIT_STORE_NOTIFICATIONS(STORE_TEST_RECORD)
#undef STORE_TEST_RECORD

    void dispatchError(const Oktra::Error& error) override {
        errors.push_back(error);
        record("dispatchError");
    }

    // The events since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    std::vector<Oktra::Error> errors;
    // Called with each notification as it arrives, to look at the store or the database then.
    std::function<void(const std::string&)> onEvent;

private:
    void record(const char* name) {
        events.push_back(name);
        if (onEvent) onEvent(name);
    }
};

using Events = std::vector<std::string>;

// A store observed by a recorder, over a database in memory holding the model; nothing used yet.
struct Observed {
    StateTest::Model model;
    std::shared_ptr<Oktra::CommitDatabase> db = StateTest::memoryDatabase(model);
    std::shared_ptr<Oktra::CommitStore> store = Oktra::CommitStore::make();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    Observed() { store->setNotifier(recorder); }

    // Sets the count of item `item` through a dispatch and returns the commit it made.
    Oktra::CommitId setCount(int32_t n, const std::string& label = "add", uint32_t item = 1) {
        store->dispatchSet(label, model.count, model.itemKey(item), StateTest::i32(n));
        return store->hasState() ? store->state()->commitId() : Oktra::CommitId::invalid();
    }
    std::string count(uint32_t item = 1) const {
        return StateTest::documentText(*store->state(), model.count, model.itemKey(item));
    }
    Oktra::CommitHeaderPtr current() const { return db->commitHeader(store->state()->commitId()); }
};

}  // namespace StoreTest
