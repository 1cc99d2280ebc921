// Random histories (mutations of every kind, disables and enables of earlier commits, forks,
// merges, deleted heads, reduced heads) evaluated three ways: by the database that made them,
// state after state, with its caches warm; by a fresh database over the same file, without
// caches; and by a plain replay written here from the rules of evaluation. All three must
// agree on every state's actions, decisions, keys and documents. The same again through a
// commit store (dispatches, undo, redo, decisions about any commit) beside a second writer
// whose branches the store merges, at once or later: the store's state after every step is
// the one a database opened afresh on the file gives, and the one the replay gives.

#include "commitstate/commit_state_support.h"
#include "commitstore/commit_store_support.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "Oktra_Clock.h"
#include "Oktra_SQLite.h"
#include "Oktra_ValueProcessor.h"

using namespace Oktra;
using namespace StateTest;

namespace {

// ---- the reference: the walks and the replay as the rules state them, over plain records

struct RefCommit {
    CommitId parent;
    CommitType type = CommitType::Mutations;
    CommitId target;
    ValueOpcode::List opcodes;
};

using Edges = std::set<std::pair<CommitId, CommitId>>;
using RefActions = std::vector<std::pair<CommitId, bool>>;

class Reference {
public:
    std::map<CommitId, RefCommit> commits;

    Edges joinEdges(const CommitId& start) const {
        Edges edges;
        if (!start.isValid()) return edges;
        std::set<CommitId> visited{CommitId()};
        std::vector<CommitId> stack{start};
        while (!stack.empty()) {
            const CommitId x = stack.back();
            stack.pop_back();
            visited.insert(x);
            const RefCommit& c = commits.at(x);
            if (c.type == CommitType::Merge) {
                if (visited.count(c.target) != 0)
                    edges.emplace(x, c.target);
                else
                    stack.push_back(c.target);
            }
            if (visited.count(c.parent) != 0)
                edges.emplace(x, c.parent);
            else
                stack.push_back(c.parent);
        }
        return edges;
    }

    // The action walk; with `all` set, the decision walk's map instead (through `decided`).
    RefActions evalActions(const CommitId& start, const Edges& edges,
                           std::map<CommitId, bool>* decided = nullptr) const {
        RefActions actions;
        if (!start.isValid()) return actions;
        std::map<CommitId, bool> decisions;
        std::vector<std::pair<CommitId, bool>> stack{{start, true}};
        while (!stack.empty()) {
            const auto [x, inherited] = stack.back();
            stack.pop_back();
            const RefCommit& c = commits.at(x);
            if (edges.count({x, c.parent}) == 0) stack.emplace_back(c.parent, inherited);
            bool effective = inherited;
            if (decided != nullptr) {
                const auto found = decided->find(x);
                if (found != decided->end())
                    effective = found->second;
                else
                    (*decided)[x] = inherited;
            } else if (decisions.count(x) != 0) {
                effective = decisions.at(x);
            }
            auto& decide = decided != nullptr ? *decided : decisions;
            switch (c.type) {
                case CommitType::Mutations:
                    actions.emplace_back(x, effective);
                    break;
                case CommitType::Disable:
                    if (effective && decide.count(c.target) == 0) decide[c.target] = false;
                    break;
                case CommitType::Enable:
                    if (effective && decide.count(c.target) == 0) decide[c.target] = true;
                    break;
                case CommitType::Merge:
                    if (edges.count({x, c.target}) == 0) stack.emplace_back(c.target, effective);
                    break;
            }
        }
        return actions;
    }

    std::map<CommitId, bool> evalEnabled(const CommitId& start) const {
        std::map<CommitId, bool> decided;
        evalActions(start, joinEdges(start), &decided);
        return decided;
    }

    bool isAncestor(const CommitId& ancestor, const CommitId& descendant) const {
        std::vector<CommitId> stack{descendant};
        std::set<CommitId> seen;
        while (!stack.empty()) {
            const CommitId x = stack.back();
            stack.pop_back();
            if (x == ancestor) return true;
            if (!x.isValid() || !seen.insert(x).second) continue;
            const RefCommit& c = commits.at(x);
            stack.push_back(c.parent);
            if (c.type == CommitType::Merge) stack.push_back(c.target);
        }
        return false;
    }

    ValueOpcode::List opcodesOf(const CommitId& id, const ValueOpcodeKey& key) const {
        ValueOpcode::List list;
        for (const auto& opcode : commits.at(id).opcodes)
            if (opcode->key() == key) list.push_back(opcode);
        return list;
    }

    bool setsDocument(const CommitId& id, const ValueOpcodeKey& key) const {
        for (const auto& opcode : commits.at(id).opcodes)
            if (opcode->key() == key && opcode->is(ValueOpcodeKind::DocumentSet)) return true;
        return false;
    }

    // The newest enabled Document_Set starts the document; every action from there to the
    // newest replays its opcodes on it, the disabled ones their xarray inserts only.
    std::shared_ptr<Value> document(const RefActions& actions, const ValueOpcodeKey& key) const {
        size_t start = actions.size();
        for (size_t i = 0; i < actions.size() && start == actions.size(); ++i)
            if (actions[i].second && setsDocument(actions[i].first, key)) start = i;
        if (start == actions.size()) return nullptr;
        std::shared_ptr<Value> document;
        for (size_t j = start + 1; j-- > 0;)
            ValueProcessor::execute(true, actions[j].second, opcodesOf(actions[j].first, key), document);
        return document;
    }

    bool has(const RefActions& actions, const ValueOpcodeKey& key) const {
        for (const auto& [id, enabled] : actions)
            if (enabled && setsDocument(id, key)) return true;
        return false;
    }
};

// ---- the random histories

struct Document {
    std::shared_ptr<const Attachment> attachment;
    std::shared_ptr<ValueKey> key;
    ValueOpcodeKey opcodeKey;
};

class History {
public:
    // How the mutations insert into xarrays: at new positions (one in five at any position made
    // so far), or relisting: a third of the mutations of a Doc are inserts (and half the store's
    // dispatches a commit of one insert into a Doc), one in four of them at a position the document
    // lists already (disabled or not), as an application that puts elements by stable ids
    // through inserts, or an edit applied twice, does.
    enum class Inserts { fresh, relisting };

    History(uint32_t seed, const std::filesystem::path& path, Inserts inserts = Inserts::fresh)
        : rng_(seed), inserts_(inserts) {
        db = CommitDatabase::create(path, "differential");
        db->extendDefinitions(model.definitions);
        for (const auto& [attachment, key] :
             std::vector<std::pair<std::shared_ptr<const Attachment>, std::shared_ptr<ValueKey>>>{
                 {model.doc, model.itemKey(1)},
                 {model.doc, model.itemKey(2)},
                 {model.doc, model.itemKey(3, true)},
                 {model.count, model.itemKey(1)},
                 {model.count, model.itemKey(4)},
             })
            documents.push_back(
                {attachment, key,
                 ValueOpcodeKey(attachment->runtimeId(), key->instanceId(), key->typeConcept()->runtimeId())});
    }

    Model model;
    std::shared_ptr<CommitDatabase> db;
    Reference reference;
    std::vector<Document> documents;
    std::vector<CommitId> order;  // every live commit, in the order made
    std::vector<CommitId> tips;

    uint32_t below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
    int32_t small() { return static_cast<int32_t>(below(6)); }

    // With `deepen`, two steps in three grow the first tip, whose line then lengthens with every
    // kind of step (its merges take in the branches the others grow), and no tip is deleted.
    void step(bool deepen = false) {
        if (order.empty()) {
            add(mutations(CommitId()));
            tips.push_back(order.back());
            return;
        }
        const uint32_t roll = below(100);
        const size_t tip = deepen && below(3) != 0 ? 0 : below(static_cast<uint32_t>(tips.size()));
        const CommitId earlier = order[below(static_cast<uint32_t>(order.size()))];
        if (roll < 12 && tips.size() >= 2 && (!deepen || tip == 0)) {
            const size_t other = (tip + 1 + below(static_cast<uint32_t>(tips.size() - 1))) % tips.size();
            const bool mergeable =
                !reference.isAncestor(tips[tip], tips[other]) && !reference.isAncestor(tips[other], tips[tip]);
            EXPECT_EQ(db->isMergeable(tips[tip], tips[other]), mergeable);
            if (mergeable) {
                tips[tip] = add(db->mergeCommit(label(), tips[tip], tips[other]));
                tips.erase(tips.begin() + static_cast<long>(other));
                return;
            }
        }
        if (roll < 24) {
            tips[tip] = add(db->disableCommit(label(), tips[tip], earlier));
        } else if (roll < 32) {
            tips[tip] = add(db->enableCommit(label(), tips[tip], earlier));
        } else if (roll < 40 && tips.size() < 4) {
            tips.push_back(add(mutations(earlier)));
        } else if (roll < 43 && !deepen && tips.size() > 1 && db->headCommitIds().count(tips[tip]) != 0) {
            remove(tips[tip]);
            tips.erase(tips.begin() + static_cast<long>(tip));
        } else {
            tips[tip] = add(mutations(tips[tip]));
        }
    }

    // The commits made by the database itself (head reduction) join the reference from their
    // headers.
    void adopt(const CommitId& id) {
        const auto header = db->commitHeader(id);
        RefCommit c{header->parentId(), static_cast<CommitType>(header->type()), header->targetId(), {}};
        reference.commits[id] = c;
        order.push_back(id);
    }

protected:
    std::string label() { return "commit " + std::to_string(serial_++); }

    CommitId add(const CommitId& id) {
        const auto header = db->commitHeader(id);
        RefCommit c{header->parentId(), static_cast<CommitType>(header->type()), header->targetId(), pending_};
        pending_.clear();
        reference.commits[id] = c;
        order.push_back(id);
        return id;
    }

    void remove(const CommitId& id) {
        db->deleteCommit(id);
        reference.commits.erase(id);
        order.erase(std::find(order.begin(), order.end(), id));
    }

    UUId freshPosition() {
        UUId::Bytes bytes;
        for (auto& byte : bytes) byte = static_cast<uint8_t>(below(256));
        bytes[0] |= 1;
        positions_.push_back(UUId::fromBytes(bytes));
        return positions_.back();
    }
    UUId somePosition() {
        if (positions_.empty() || below(8) == 0) return ValueXArray::endMarker();
        return positions_[below(static_cast<uint32_t>(positions_.size()))];
    }

    std::shared_ptr<Value> randomDoc() {
        auto doc = model.docOf(small(), {small(), small()}, {{someKey(), small()}});
        if (below(3) == 0) {
            auto x = ValueXArray::cast(doc->at("x"));
            x->insert(ValueXArray::endMarker(), i32(small()), freshPosition());
        }
        return doc;
    }
    // One in four times when relisting, a position the document at `k` lists.
    std::optional<UUId> listedPosition(CommitMutableState& m, const std::shared_ptr<const Attachment>& a,
                                       const std::shared_ptr<ValueKey>& k) {
        if (inserts_ != Inserts::relisting || below(4) != 0) return std::nullopt;
        const auto current = m.get(a, k);
        if (current->isNil()) return std::nullopt;
        // The end marker stays last.
        const auto& listed = ValueXArray::cast(ValueStructure::cast(current->unwrap())->at("x"))->positions();
        if (listed.size() < 2) return std::nullopt;
        return listed[below(static_cast<uint32_t>(listed.size() - 1))];
    }
    std::string someKey() { return std::string(1, static_cast<char>('a' + below(4))); }
    // A whole value of an attachment other than doc.
    std::shared_ptr<Value> plainValue(const Document& d) {
        if (d.attachment == model.label) return ValueString::make(someKey());
        return i32(small());
    }

    void insert(CommitMutableState& m, const std::shared_ptr<const Attachment>& a, const std::shared_ptr<ValueKey>& k) {
        const UUId before = somePosition();
        const auto listed = listedPosition(m, a, k);
        const UUId position = listed ? *listed : below(5) == 0 ? somePosition() : freshPosition();
        m.insertInXArray(a, k, field("x"), before, position, i32(small()));
    }

    void mutate(CommitMutableState& m) {
        const Document& d = documents[below(static_cast<uint32_t>(documents.size()))];
        if (d.attachment != model.doc) {
            m.set(d.attachment, d.key, plainValue(d));
            return;
        }
        const auto& a = d.attachment;
        const auto& k = d.key;
        switch (inserts_ == Inserts::relisting && below(3) == 0 ? 7 : below(11)) {
            case 0:
                m.set(a, k, randomDoc());
                break;
            case 1:
                m.update(a, k, field("n"), i32(small()));
                break;
            case 2:
                m.unionInSet(a, k, field("s"), model.intSet({small(), small()}));
                break;
            case 3:
                m.subtractInSet(a, k, field("s"), model.intSet({small()}));
                break;
            case 4:
                m.unionInMap(a, k, field("m"), model.intMap({{someKey(), small()}}));
                break;
            case 5:
                m.subtractInMap(a, k, field("m"), model.stringSet({someKey()}));
                break;
            case 6:
                m.updateInMap(a, k, field("m"), model.intMap({{someKey(), small()}}));
                break;
            case 7:
                insert(m, a, k);
                break;
            case 8:
                m.updateInXArray(a, k, field("x"), somePosition(), i32(small()));
                break;
            case 9:
                m.removeInXArray(a, k, field("x"), somePosition());
                break;
            default: {
                const auto current = m.get(a, k);
                auto target = current->isNil() ? randomDoc() : Value::copy(current->unwrap());
                ValueStructure::cast(target)->set("n", i32(small()));
                m.diff(a, k, target, below(2) == 0);
                break;
            }
        }
    }

    CommitId mutations(const CommitId& parent) {
        auto m = CommitMutableState::make(db->state(parent));
        const uint32_t count = 1 + below(4);
        for (uint32_t i = 0; i < count; ++i) mutate(*m);
        pending_ = m->program()->allOpcodes();
        return db->commitMutations(label(), m);
    }

    std::mt19937 rng_;
    Inserts inserts_;
    ValueOpcode::List pending_;
    std::vector<UUId> positions_;
    int serial_ = 0;
};

std::string text(const std::shared_ptr<Value>& document) {
    return document ? document->representation() : "none";
}

bool same(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
    return (!a && !b) || (a && b && a->equal(b));
}

std::string refActionsText(const RefActions& actions) {
    std::string result;
    for (const auto& [id, enabled] : actions) result += id.encoded().substr(0, 8) + (enabled ? "+ " : "- ");
    return result;
}

std::string actionsOf(const CommitState& state) {
    RefActions actions;
    for (const auto& action : state.evalActions())
        actions.emplace_back(action->header()->commitId(), action->enabled());
    return refActionsText(actions);
}

// The state's documents, keys and presence against the reference's.
void compare(const History& h, const CommitState& state, const CommitId& id, const char* source) {
    SCOPED_TRACE(std::string(source) + " at " + id.encoded());
    const RefActions actions = h.reference.evalActions(id, h.reference.joinEdges(id));
    ASSERT_EQ(actionsOf(state), refActionsText(actions));
    for (const Document& d : h.documents) {
        const auto expected = h.reference.document(actions, d.opcodeKey);
        const auto got = state.get(d.attachment, d.key);
        const auto document = got->isNil() ? nullptr : got->unwrap();
        EXPECT_TRUE(same(document, expected))
            << d.key->description() << ": " << text(document) << " vs " << text(expected);
        EXPECT_EQ(state.has(d.attachment, d.key), h.reference.has(actions, d.opcodeKey)) << d.key->description();
    }
    std::set<std::shared_ptr<const Attachment>> attachments;
    for (const Document& d : h.documents) attachments.insert(d.attachment);
    for (const auto& attachment : attachments) {
        auto expected = ValueSet::make(attachment->keysType());
        for (const Document& d : h.documents)
            if (d.attachment == attachment && h.reference.has(actions, d.opcodeKey)) expected->add(d.key);
        EXPECT_TRUE(state.keys(attachment)->equal(expected)) << state.keys(attachment)->representation();
    }
}

struct HistoryRun {
    uint32_t seed;
    int steps;
};

}  // namespace

TEST(CommitDifferential, IncrementalFreshAndReplayedStatesAgree) {
    for (const HistoryRun run : {HistoryRun{1, 120}, HistoryRun{2, 120}, HistoryRun{3, 260}}) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        TempDir dir;
        const auto path = dir / "history.oktra";
        History h(run.seed, path);
        std::mt19937 looks(run.seed * 7919u);
        // One transaction for the history: a file synced at every commit is slow, not more tested.
        h.db->databasing()->beginTransaction(0);
        for (int i = 0; i < run.steps; ++i) {
            h.step();
            // Read the newest state as a store does after each move, and now and then an older one.
            const CommitId newest = h.order.back();
            compare(h, *h.db->state(newest), newest, "incremental");
            if (looks() % 4 == 0) {
                const CommitId older = h.order[looks() % h.order.size()];
                compare(h, *h.db->state(older), older, "incremental, older");
            }
            if (HasFatalFailure()) return;
        }
        h.db->databasing()->commit();
        if (const auto reduced = h.db->reduceHeads()) {
            for (const CommitId& id : h.db->commitIds())
                if (h.reference.commits.count(id) == 0) h.adopt(id);
            EXPECT_EQ(h.db->headCommitIds(), CommitIdSet{*reduced});
        }

        auto fresh = CommitDatabase::make(CommitDatabaseSQLite::open(path, false));
        std::vector<CommitId> all = h.order;
        std::shuffle(all.begin(), all.end(), looks);
        for (const CommitId& id : all) {
            compare(h, *fresh->state(id), id, "fresh");
            compare(h, *h.db->state(id), id, "incremental, again");
            const auto edges = h.reference.joinEdges(id);
            EXPECT_EQ(fresh->joinEdges(id), edges);
            std::map<CommitId, bool> enabled;
            for (const auto& [commit, on] : fresh->enabledByCommitId(id)) enabled[commit] = on;
            EXPECT_EQ(enabled, h.reference.evalEnabled(id));
            if (HasFatalFailure()) return;
        }
    }
}

// Histories long enough that opening one replays its lines on the way (past a thousand commits,
// with the flags their decisions leave and the branches their merges bring, from the first
// commit or from a state read before), read by a database
// whose budgets are far smaller than them: anchors and the checkpoints at every 512th entry
// thinned out, checkpoints pinned. Every state agrees with the walk, at its tips and anywhere
// below them, asked in any order.
TEST(CommitDifferential, LongHistoriesOpenedOverSmallBudgetsAgree) {
    for (const auto& [seed, inserts] : {std::pair{5u, History::Inserts::fresh}, {6u, History::Inserts::relisting}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        const auto path = dir / "long.oktra";
        History h(seed, path, inserts);
        h.db->databasing()->beginTransaction(0);
        for (int i = 0; i < 2400; ++i) h.step(i >= 100);
        h.db->databasing()->commit();

        // Smaller still in proportion to the history: anchors and deep checkpoints thin out.
        CommitDatabase::CacheBudgets budgets = smallBudgets();
        budgets.anchorsPerCommit = 16;
        budgets.checkpointsPerCommit = 8;
        auto fresh = CommitDatabase::make(CommitDatabaseSQLite::open(path, false), budgets);
        uint64_t deepest = 0;
        for (const CommitId& tip : h.tips) {
            compare(h, *fresh->state(tip), tip, "tip");
            deepest = std::max(deepest, fresh->evaluation(tip)->depth());
            if (HasFatalFailure()) return;
        }
        // The replay of opening took part.
        EXPECT_GT(deepest, CommitDatabase::Reading::readBatch);
        std::mt19937 looks(seed);
        for (int i = 0; i < 40; ++i) {
            const CommitId id = h.order[looks() % h.order.size()];
            compare(h, *fresh->state(id), id, "below");
            if (HasFatalFailure()) return;
        }
        // Opened at an early commit, then at each tip: the lines above it are replayed from the
        // documents it read.
        auto browsing = CommitDatabase::make(CommitDatabaseSQLite::open(path, false), budgets);
        compare(h, *browsing->state(h.order[40]), h.order[40], "early");
        for (const CommitId& tip : h.tips) {
            compare(h, *browsing->state(tip), tip, "tip after an early commit");
            if (HasFatalFailure()) return;
        }
    }
}

// ---- through a commit store, beside a second writer

namespace {

// A file synced at every commit is slow, not more tested.
void unsynced(const std::shared_ptr<CommitDatabase>& database) {
    std::dynamic_pointer_cast<CommitDatabaseSQLite>(database->databasing())->sqlite()->setPragma("synchronous", "OFF");
}

// The next commit is then alone in the newest millisecond: the file's last commit, where head
// reduction starts (it must be a head, and a tie may name its parent).
void awaitNextMillisecond() {
    const double now = currentTimestamp();
    while (currentTimestamp() == now) std::this_thread::yield();
}

// A commit store over the history's database moves along its own line; a second writer, a
// database of its own on the same file, grows branches beside it (`tips`). Every commit made
// joins the reference, its opcodes decoded from the file.
class StoreRun : public History {
public:
    StoreRun(uint32_t seed, const std::filesystem::path& path, Inserts inserts = Inserts::fresh)
        : History(seed, path, inserts), path_(path) {
        unsynced(db);
        writer = CommitDatabase::make(CommitDatabaseSQLite::open(path, false));
        unsynced(writer);
        for (const uint32_t n : {1u, 2u}) {
            const auto key = model.tagKey(n);
            documents.push_back(
                {model.label, key,
                 ValueOpcodeKey(model.label->runtimeId(), key->instanceId(), key->typeConcept()->runtimeId())});
        }
        store->setNotifier(recorder);
        store->use(db);
    }

    std::shared_ptr<CommitDatabase> writer;
    std::shared_ptr<CommitStore> store = CommitStore::make();
    std::shared_ptr<StoreTest::Recorder> recorder = std::make_shared<StoreTest::Recorder>();

    CommitId at() const { return store->state()->commitId(); }

    // Adds `id`, and what it reaches that the reference does not know yet.
    void track(const CommitId& id) {
        std::vector<CommitId> stack{id};
        std::vector<CommitId> found;
        while (!stack.empty()) {
            const CommitId x = stack.back();
            stack.pop_back();
            if (!x.isValid() || reference.commits.count(x) != 0) continue;
            const auto data = db->databasing()->commitData(x);
            const CommitHeader& header = *data->header();
            RefCommit c{header.parentId(), static_cast<CommitType>(header.type()), header.targetId(), {}};
            if (c.type == CommitType::Mutations)
                c.opcodes = ValueOpcode::decode(data->data(), model.definitions, binary());
            reference.commits[x] = c;
            found.push_back(x);
            stack.push_back(c.parent);
            if (c.type == CommitType::Merge) stack.push_back(c.target);
        }
        order.insert(order.end(), found.rbegin(), found.rend());
    }

    // One random step, named for the traces. Undos and redos come in runs, a step each.
    std::string storeStep() {
        if (!at().isValid()) return dispatch();
        if (run_ > 0) {
            --run_;
            return forward_ ? redo() : undo();
        }
        const uint32_t roll = below(100);
        if (roll < 18) return dispatch();
        if (roll < 34) {
            run_ = below(4) == 0 ? below(12) : below(3);
            forward_ = roll >= 27;
            return forward_ ? redo() : undo();
        }
        if (roll < 50) {
            const CommitId target = anyCommit();
            const bool enabled = enabling(target);
            store->dispatchEnableCommit(target, enabled);
            track(at());
            return std::string(enabled ? "dispatchEnableCommit " : "dispatchDisableCommit ") + name(target);
        }
        if (roll < 57) {
            const CommitId target = anyCommit();
            const bool enabled = enabling(target);
            enabled ? store->enableCommit(target) : store->disableCommit(target);
            track(at());
            return std::string(enabled ? "enableCommit " : "disableCommit ") + name(target);
        }
        if (roll < 72) return branch();
        if (roll < 86) return merge();
        if (roll < 92) return reduce();
        return dispatch();
    }

    // Whether to enable `target` rather than disable it: mostly, for a disable or enable commit,
    // whose decision an Enable asserts again.
    bool enabling(const CommitId& target) {
        const CommitType type = reference.commits.at(target).type;
        return below(type == CommitType::Disable || type == CommitType::Enable ? 4 : 2) != 0;
    }

    std::string undo() {
        store->undo();
        track(at());
        return "undo";
    }
    std::string redo() {
        store->redo();
        track(at());
        return "redo";
    }

    // Through every dispatch of the store: a whole value, a field (a whole set or map among
    // them), a diff, or mutations of every kind through a mutable state.
    std::string dispatch() {
        if (inserts_ == Inserts::relisting && below(2) == 0) {
            // The first documents are the Docs.
            const Document& d = documents[below(3)];
            auto m = store->mutableState();
            insert(*m, d.attachment, d.key);
            store->commitMutations(label(), m);
            track(at());
            return "commitMutations, an insert";
        }
        const Document& d = documents[below(static_cast<uint32_t>(documents.size()))];
        const auto& a = d.attachment;
        std::string what;
        switch (below(a == model.doc ? 5 : 3)) {
            case 0:
                store->dispatchSet(label(), a, d.key, a == model.doc ? randomDoc() : plainValue(d));
                what = "dispatchSet";
                break;
            case 1:
                if (a == model.doc && store->state()->has(a, d.key)) {
                    const uint32_t which = below(3);
                    store->dispatchUpdate(label(), a, d.key,
                                          field(which == 0   ? "n"
                                                : which == 1 ? "s"
                                                             : "m"),
                                          which == 0   ? i32(small())
                                          : which == 1 ? std::shared_ptr<Value>(model.intSet({small(), small()}))
                                                       : model.intMap({{someKey(), small()}}));
                    what = "dispatchUpdate";
                } else {
                    store->dispatchSet(label(), a, d.key, a == model.doc ? randomDoc() : plainValue(d));
                    what = "dispatchSet";
                }
                break;
            case 2: {
                const auto current = store->state()->get(a, d.key);
                std::shared_ptr<Value> target;
                if (a != model.doc) {
                    target = plainValue(d);
                } else {
                    target = current->isNil() ? randomDoc() : Value::copy(current->unwrap());
                    ValueStructure::cast(target)->set("n", i32(small()));
                }
                store->dispatchDiff(label(), a, d.key, target, below(2) == 0);
                what = "dispatchDiff";
                break;
            }
            default: {
                auto m = store->mutableState();
                for (uint32_t i = 0, count = 1 + below(3); i < count; ++i) mutate(*m);
                store->commitMutations(label(), m);
                what = "commitMutations";
                break;
            }
        }
        track(at());
        return what;
    }

    // The second writer: a branch from any commit (merged by the store at once, now and then),
    // a commit on a branch, or a decision about any commit on a branch.
    std::string branch() {
        const uint32_t roll = below(10);
        if (tips.empty() || (roll < 4 && tips.size() < 4)) {
            tips.push_back(writerMutations(anyCommit()));
            if (below(3) == 0 && mergeable(at(), tips.back())) {
                store->mergeCommit(tips.back());
                track(at());
                return "branch merged at once";
            }
            return "branch";
        }
        const size_t tip = below(static_cast<uint32_t>(tips.size()));
        if (roll < 7) {
            tips[tip] = writerMutations(tips[tip]);
            return "branch commit";
        }
        const CommitId target = anyCommit();
        const bool enabled = roll == 9;
        tips[tip] = enabled ? writer->enableCommit(label(), tips[tip], target)
                            : writer->disableCommit(label(), tips[tip], target);
        track(tips[tip]);
        return std::string(enabled ? "branch enables " : "branch disables ") + name(target);
    }

    // A branch, by the store: one made lately or long ago, merged before or not.
    std::string merge() {
        std::vector<CommitId> candidates;
        for (const CommitId& tip : tips)
            if (mergeable(at(), tip)) candidates.push_back(tip);
        if (candidates.empty()) return branch();
        const CommitId target = candidates[below(static_cast<uint32_t>(candidates.size()))];
        store->mergeCommit(target);
        track(at());
        return "mergeCommit " + name(target);
    }

    // Every head into one, from the last commit: the store's or the writer's.
    std::string reduce() {
        awaitNextMillisecond();
        if (tips.empty() || below(2) == 0) {
            dispatch();
        } else {
            const size_t tip = below(static_cast<uint32_t>(tips.size()));
            tips[tip] = writerMutations(tips[tip]);
        }
        store->reduceHeads();
        track(at());
        return "reduceHeads";
    }

    // How far check goes: reading the store's state only, as an application that shows its
    // data does; comparing it with the replay too; and with a database opened afresh.
    enum class Depth { read, replay, fresh };

    // The store's state against the replay, and against a database opened read-only on the
    // file at the same commit; now and then the writer's newest branch commit too. Reading
    // alone runs every read that comparing does, so that the store's caches see the same.
    void check(const std::string& step, Depth depth = Depth::fresh) {
        SCOPED_TRACE("after " + step);
        for (const Error& error : recorder->errors) ADD_FAILURE() << "dispatch error: " << StoreTest::errorLine(error);
        recorder->errors.clear();
        const CommitId id = at();
        const auto& state = *store->state();
        if (depth == Depth::read) {
            view(state);
            return;
        }
        compare(*this, state, id, "store");
        if (depth == Depth::fresh) {
            const auto opened = CommitDatabase::open(path_, true)->state(id);
            EXPECT_EQ(view(state), view(*opened));
            compare(*this, *opened, id, "fresh");
        }
        if (!tips.empty() && below(4) == 0) compare(*this, *writer->state(tips.back()), tips.back(), "writer");
    }

    // What the comparisons look at, as text: the actions with their flags, every document,
    // whether it is there, the keys of every attachment.
    std::string view(const CommitState& state) const {
        std::string text = actionsOf(state) + "\n";
        for (const Document& d : documents)
            text += d.key->description() + (state.has(d.attachment, d.key) ? " has " : " lacks ") +
                    documentText(state, d.attachment, d.key) + "\n";
        for (const auto& attachment : {model.doc, model.count, model.label})
            text += state.keys(attachment)->representation() + "\n";
        return text;
    }

    std::string name(const CommitId& id) const { return id.encoded().substr(0, 8); }

    bool mergeable(const CommitId& a, const CommitId& b) {
        const bool expected = !reference.isAncestor(a, b) && !reference.isAncestor(b, a);
        EXPECT_EQ(db->isMergeable(a, b), expected);
        return expected;
    }

    // Any commit made so far, a quarter of the time each: one of the newest (undo, redo and
    // decision commits among them); one the store's history does not hold yet (on a branch
    // not merged), which a later merge brings in under the store's decision about it; a
    // disable or enable commit met after its target in the store's walk, or else one of the
    // newest, whose decision a decision about it cancels or asserts again; or any.
    CommitId anyCommit() {
        const auto n = static_cast<uint32_t>(order.size());
        std::vector<CommitId> some;
        switch (below(4)) {
            case 0:
                return order[n - 1 - below(std::min(n, 8u))];
            case 1: {
                std::set<CommitId> held;
                std::vector<CommitId> stack{at()};
                while (!stack.empty()) {
                    const CommitId x = stack.back();
                    stack.pop_back();
                    if (!x.isValid() || !held.insert(x).second) continue;
                    const RefCommit& c = reference.commits.at(x);
                    stack.push_back(c.parent);
                    if (c.type == CommitType::Merge) stack.push_back(c.target);
                }
                for (const CommitId& id : order)
                    if (held.count(id) == 0) some.push_back(id);
                break;
            }
            case 2:
                some = lateDecisions();
                for (auto id = order.rbegin(); id != order.rend() && some.size() < 8; ++id) {
                    const CommitType type = reference.commits.at(*id).type;
                    if (type == CommitType::Disable || type == CommitType::Enable) some.push_back(*id);
                }
                break;
            default:
                break;
        }
        if (!some.empty()) return some[below(static_cast<uint32_t>(some.size()))];
        return order[below(n)];
    }

    // The disable and enable commits that the walk from the store's commit meets after their
    // target: their decisions come too late for it, whatever decides about them.
    std::vector<CommitId> lateDecisions() const {
        const CommitId start = at();
        const Edges edges = reference.joinEdges(start);
        std::map<CommitId, size_t> met;
        std::vector<CommitId> stack{start};
        while (!stack.empty()) {
            const CommitId x = stack.back();
            stack.pop_back();
            met.emplace(x, met.size());
            const RefCommit& c = reference.commits.at(x);
            if (edges.count({x, c.parent}) == 0) stack.push_back(c.parent);
            if (c.type == CommitType::Merge && edges.count({x, c.target}) == 0) stack.push_back(c.target);
        }
        // In the walk's order, not the ids': the run does not depend on the clock.
        std::map<size_t, CommitId> late;
        for (const auto& [x, when] : met) {
            const RefCommit& c = reference.commits.at(x);
            const auto target = met.find(c.target);
            if ((c.type == CommitType::Disable || c.type == CommitType::Enable) && target != met.end() &&
                target->second < when)
                late.emplace(when, x);
        }
        std::vector<CommitId> list;
        for (const auto& [when, x] : late) list.push_back(x);
        return list;
    }

    CommitId writerMutations(const CommitId& parent) {
        auto m = CommitMutableState::make(writer->state(parent));
        for (uint32_t i = 0, count = 1 + below(3); i < count; ++i) mutate(*m);
        const CommitId id = writer->commitMutations(label(), m);
        track(id);
        return id;
    }

private:
    std::filesystem::path path_;
    uint32_t run_ = 0;
    bool forward_ = false;
};

// The failures recorded so far in this test.
int failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

}  // namespace

TEST(CommitDifferential, StoreStepsAgreeWithAFreshDatabaseAndTheReplay) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        StoreRun h(seed, dir / "store.oktra");
        const int before = failures();
        // A mismatch spoils the steps after it: the next seed is more telling.
        for (int i = 0; i < 250 && failures() == before; ++i) h.check(std::to_string(i) + ": " + h.storeStep());
    }
}

// The same with inserts that name positions the documents list already (see Inserts).
TEST(CommitDifferential, StoreStepsWithInsertsAtListedPositionsAgree) {
    // Among them seeds whose runs turned a commit's positions over where they were another's.
    for (const uint32_t seed : {1u, 2u, 6u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        StoreRun h(seed, dir / "relisting.oktra", StoreRun::Inserts::relisting);
        const int before = failures();
        for (int i = 0; i < 250 && failures() == before; ++i) h.check(std::to_string(i) + ": " + h.storeStep());
    }
}

// A branch commit A disabled by the store (D) before A's branch is merged, then D's decision
// asserted again: by an Enable of D, or by undoing D and redoing it (a Disable of the undo's
// Disable). The walk from the merge meets A on the branch before D, whose decision about A
// comes too late: A counts at the merge and at every step after. So it is for a database
// opened afresh, and so it must be for the store that made the steps, whether a merge of its
// own or a head reduction brought A in.
TEST(CommitDifferential, ADisableOfABranchCommitAssertedAfterTheMergeComesTooLate) {
    enum class Again { enableThroughUndoStack, enableOutsideIt, undoAndRedo };
    struct Case {
        const char* name;
        bool reduce;
        Again again;
    };
    for (const Case c : {Case{"mergeCommit, dispatchEnableCommit", false, Again::enableThroughUndoStack},
                         Case{"reduceHeads, dispatchEnableCommit", true, Again::enableThroughUndoStack},
                         Case{"mergeCommit, disableCommit and enableCommit", false, Again::enableOutsideIt},
                         Case{"reduceHeads, disableCommit and enableCommit", true, Again::enableOutsideIt},
                         Case{"mergeCommit, undo and redo", false, Again::undoAndRedo},
                         Case{"reduceHeads, undo and redo", true, Again::undoAndRedo}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StoreRun h(1, dir / "late.oktra");
        const Model& model = h.model;
        const auto& store = h.store;
        const auto key = model.itemKey(2);
        const auto counted = [&](const std::string& when) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(store->state()->has(model.doc, key));
            EXPECT_EQ(documentText(*store->state(), model.doc, key), model.docOf(2, {7})->representation());
            EXPECT_TRUE(store->state()->keys(model.doc)->contains(key));
            EXPECT_TRUE(store->state()->has(model.count, model.itemKey(4)));
        };

        store->dispatchSet("base", model.doc, model.itemKey(1), model.docOf(1));
        const CommitId base = h.at();
        h.track(base);
        h.check("base");
        const CommitId a = commitOn(*h.writer, base, "A", [&](CommitMutableState& m) {
            m.set(model.doc, key, model.docOf(2, {7}));
            m.set(model.count, model.itemKey(4), i32(4));
        });
        h.track(a);
        awaitNextMillisecond();  // D the last commit, where head reduction starts
        c.again == Again::enableOutsideIt ? store->disableCommit(a) : store->dispatchEnableCommit(a, false);
        const CommitId d = h.at();
        h.track(d);
        h.check("A disabled by the store");
        EXPECT_FALSE(store->state()->has(model.doc, key));

        c.reduce ? store->reduceHeads() : store->mergeCommit(a);
        h.track(h.at());
        const auto merge = h.db->commitHeader(h.at());
        EXPECT_EQ(merge->type(), static_cast<int32_t>(CommitType::Merge));
        EXPECT_EQ(merge->parentId(), d);
        EXPECT_EQ(merge->targetId(), a);
        h.check("A's branch merged");
        counted("A's branch merged");

        if (c.again == Again::undoAndRedo) {
            store->undo();
            h.track(h.at());
            h.check("D undone");
            counted("D undone");
            store->redo();
        } else {
            c.again == Again::enableOutsideIt ? store->enableCommit(d) : store->dispatchEnableCommit(d, true);
        }
        h.track(h.at());
        h.check("D asserted again");
        counted("D asserted again");
        const std::map<CommitId, std::string> names{{base, "base"}, {a, "A"}};
        EXPECT_EQ(actionsText(store->state()->evalActions(), names), "A base");

        store->undo();
        h.track(h.at());
        h.check("a further undo");
        store->redo();
        h.track(h.at());
        h.check("a further redo");
    }
}

namespace {

// The one xarray position that the inserts of the cases below name, in doc 1.
const UUId& contested() {
    static const UUId position("6d1f0a3e-92b4-4c57-8e1a-0b7c3d5e9f21");
    return position;
}

void insertAt(CommitMutableState& m, const Model& model, int32_t value) {
    m.insertInXArray(model.doc, model.itemKey(1), field("x"), ValueXArray::endMarker(), contested(), i32(value));
}

// Doc 1's element at that position: its value, "disabled" or "unlisted".
std::string elementAt(const CommitState& state, const Model& model) {
    const auto got = state.get(model.doc, model.itemKey(1));
    if (got->isNil()) return "no document";
    const auto x = ValueXArray::cast(ValueStructure::cast(got->unwrap())->at("x"));
    if (!x->hasPosition(contested())) return "unlisted";
    if (x->isDisabled(contested())) return "disabled";
    const auto value = x->at(contested());
    return value ? value->representation() : "empty";
}

// The store's step is checked, which reads every document: the state before the next step.
void stepped(StoreRun& h, const std::string& step) {
    h.track(h.at());
    h.check(step);
}

void storeInserts(StoreRun& h, int32_t value, const std::string& step) {
    auto m = h.store->mutableState();
    insertAt(*m, h.model, value);
    h.store->commitMutations(step, m);
    stepped(h, step);
}

}  // namespace

// An insert may name a position that the document lists already. Its XArray_Insert then fails
// at every replay, while its XArray_Update applies unless the position is disabled: turning the
// commit over changes neither the listing of the position nor its flag. The store reads the
// document before every step, as an application that shows it does, so that the step may start
// from the document read before it.
TEST(CommitDifferential, AStepOverAnInsertAtAPositionListedAlreadyAgrees) {
    struct Case {
        const char* name;
        void (*steps)(StoreRun&);
        const char* shown;  // by the contested position after the last step
    };
    for (const Case c : {
             Case{"an undo of the second insert",
                  [](StoreRun& h) {
                      storeInserts(h, 1, "C1 inserts");
                      storeInserts(h, 2, "C2 inserts again");
                      h.store->undo();
                      stepped(h, "C2 undone");
                  },
                  "1"},
             Case{"a redo of an insert at a position its first insert's disable disabled",
                  [](StoreRun& h) {
                      storeInserts(h, 1, "C0 inserts");
                      h.store->disableCommit(h.at());
                      stepped(h, "C0 disabled");
                      h.store->dispatchUpdate("n", h.model.doc, h.model.itemKey(1), field("n"), i32(5));
                      stepped(h, "n updated");
                      storeInserts(h, 2, "U inserts again");
                      h.store->undo();
                      stepped(h, "U undone");
                      h.store->redo();
                      stepped(h, "U redone");
                  },
                  "disabled"},
             Case{"a disable of the branch's insert after the merge",
                  [](StoreRun& h) {
                      const CommitId base = h.at();
                      storeInserts(h, 1, "A inserts");
                      const CommitId b = commitOn(*h.writer, base, "B inserts on a branch",
                                                  [&](CommitMutableState& m) { insertAt(m, h.model, 2); });
                      h.track(b);
                      h.store->mergeCommit(b);
                      stepped(h, "B's branch merged");
                      h.store->disableCommit(b);
                      stepped(h, "B disabled");
                  },
                  "1"},
         }) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StoreRun h(1, dir / "contested.oktra");
        h.store->dispatchSet("base", h.model.doc, h.model.itemKey(1), h.model.docOf(1));
        stepped(h, "base");
        c.steps(h);
        EXPECT_EQ(elementAt(*h.store->state(), h.model), c.shown);
    }
}

// Undos past 1 023 in a row, down to the first dispatch, and redos back up. The store's
// state is read after every step; it is compared with the replay at every 8th step and with a
// database opened afresh at every 64th, and at every step with both around the turns and
// where the run passes 1 023 (a step costs a walk of the whole history each way). Under the
// run lie a merged branch, a branch commit disabled after its merge, and xarray inserts placed
// before earlier and before undone ones.
TEST(CommitDifferential, UndosPastAThousandInARowAndRedosBackAgree) {
    using Depth = StoreRun::Depth;
    constexpr int dispatches = 1040;
    TempDir dir;
    StoreRun h(31, dir / "long.oktra");
    const Model& model = h.model;
    const auto& store = h.store;
    store->dispatchSet("base", model.doc, model.itemKey(1), model.docOf(1));
    h.track(h.at());
    const CommitId a = commitOn(*h.writer, h.at(), "A", [&](CommitMutableState& m) {
        m.set(model.doc, model.itemKey(2), model.docOf(2, {7}));
    });
    h.track(a);
    h.tips.push_back(commitOn(*h.writer, a, "A's child",
                              [&](CommitMutableState& m) { m.set(model.count, model.itemKey(4), i32(4)); }));
    h.track(h.tips.back());
    store->dispatchSet("second", model.count, model.itemKey(1), i32(1));
    h.track(h.at());
    store->mergeCommit(h.tips.back());
    h.track(h.at());
    store->dispatchEnableCommit(a, false);
    h.track(h.at());
    h.check("a branch merged, its first commit disabled");

    const auto depth = [](int i) { return i % 256 == 0 ? Depth::fresh : i % 32 == 0 ? Depth::replay : Depth::read; };
    for (int i = 0; i < dispatches && !HasFailure(); ++i) h.check(std::to_string(i) + ": " + h.dispatch(), depth(i));
    const auto steps = [&](const char* what, std::string (StoreRun::*step)(), bool (CommitStore::*can)() const) {
        int done = 0;
        while ((store.get()->*can)() && !HasFailure()) {
            (h.*step)();
            ++done;
            const bool turn = done <= 4 || (done >= 1022 && done <= 1026) || !(store.get()->*can)();
            h.check(std::string(what) + " " + std::to_string(done), turn ? Depth::fresh : depth(done));
        }
        return done;
    };
    // Down to the merged branch alone, its first commit enabled again; then back.
    EXPECT_GT(steps("undo", &StoreRun::undo, &CommitStore::canUndo), 1023);
    EXPECT_FALSE(store->state()->has(model.doc, model.itemKey(1)));
    EXPECT_TRUE(store->state()->has(model.doc, model.itemKey(2)));
    EXPECT_TRUE(store->state()->has(model.count, model.itemKey(4)));
    EXPECT_GT(steps("redo", &StoreRun::redo, &CommitStore::canRedo), 1023);
    EXPECT_TRUE(store->state()->has(model.doc, model.itemKey(1)));
    for (int i = 0; i < 40 && !HasFailure(); ++i) h.check("mixed " + std::to_string(i) + ": " + h.storeStep());
}
