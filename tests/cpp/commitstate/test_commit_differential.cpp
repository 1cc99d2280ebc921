// Random histories (mutations of every kind, disables and enables of earlier commits, forks,
// merges, deleted heads, reduced heads) evaluated three ways: by the database that made them,
// state after state, with its caches warm; by a fresh database over the same file, without
// caches; and by a plain replay written here from the rules of evaluation. All three must
// agree on every state's actions, decisions, keys and documents.

#include "commitstate/commit_state_support.h"

#include <algorithm>
#include <random>
#include <set>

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
    History(uint32_t seed, const std::filesystem::path& path) : rng_(seed) {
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

    void step() {
        if (order.empty()) {
            add(mutations(CommitId()));
            tips.push_back(order.back());
            return;
        }
        const uint32_t roll = below(100);
        const size_t tip = below(static_cast<uint32_t>(tips.size()));
        const CommitId earlier = order[below(static_cast<uint32_t>(order.size()))];
        if (roll < 12 && tips.size() >= 2) {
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
        } else if (roll < 43 && tips.size() > 1 && db->headCommitIds().count(tips[tip]) != 0) {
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

private:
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
    std::string someKey() { return std::string(1, static_cast<char>('a' + below(4))); }

    void mutate(CommitMutableState& m) {
        const Document& d = documents[below(static_cast<uint32_t>(documents.size()))];
        if (d.attachment == model.count) {
            m.set(d.attachment, d.key, i32(small()));
            return;
        }
        const auto& a = d.attachment;
        const auto& k = d.key;
        switch (below(11)) {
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
            case 7: {
                const UUId before = somePosition();
                const UUId position = below(5) == 0 ? somePosition() : freshPosition();
                m.insertInXArray(a, k, field("x"), before, position, i32(small()));
                break;
            }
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
    for (const auto& attachment : {h.model.doc, h.model.count}) {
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
