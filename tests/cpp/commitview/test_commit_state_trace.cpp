// Traces of a document at a commit state and at a mutable state: which programs replayed it, in
// which order, with which enabled decision, and what became of each opcode.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_CommitStateTrace.h"
#include "Oktra_ValueProcessorTrace.h"
#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace {

// One word per program, oldest first: the commit's label ("*" without header), "+" or "-" for
// the enabled flag, then the kind numbers of the recorded opcodes, "!" after a failed one.
//   "A+:0 B-:7 *+:1!"
std::string programsText(const CommitStateTrace& trace) {
    std::string text;
    for (const auto& program : trace.programs()) {
        if (!text.empty()) text += ' ';
        text += program->header() ? program->header()->label() : "*";
        text += program->trace()->enabled() ? "+:" : "-:";
        bool first = true;
        for (const auto& entry : program->trace()->opcodes()) {
            if (!first) text += ',';
            first = false;
            text += std::to_string(entry->opcode()->kind());
            if (entry->exception()) text += '!';
        }
    }
    return text;
}

std::string valueText(const CommitStateTrace& trace) {
    return trace.value()->isNil() ? "none" : trace.value()->unwrap()->representation();
}

// A: item 1's doc and count; B, C: updates of the doc; C also sets item 2's doc.
struct History {
    Model model;
    std::shared_ptr<CommitDatabase> db = memoryDatabase(model);
    CommitId a = commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) {
        s.set(model.doc, model.itemKey(1), model.docOf(1));
        s.set(model.count, model.itemKey(1), i32(7));
    });
    CommitId b = commitOn(*db, a, "B",
                          [&](CommitMutableState& s) { s.update(model.doc, model.itemKey(1), field("n"), i32(2)); });
    CommitId c = commitOn(*db, b, "C", [&](CommitMutableState& s) {
        s.update(model.doc, model.itemKey(1), field("n"), i32(3));
        s.set(model.doc, model.itemKey(2), model.docOf(20));
    });
};

}  // namespace

// The programs of one document only, oldest first, each with its commit's header; the value is
// the one get answers.
TEST(CommitStateTrace, ReplaysTheProgramsOfOneDocument) {
    History h;
    const Model& m = h.model;
    struct Case {
        const char* what;
        std::shared_ptr<const CommitState> state;
        std::shared_ptr<const Attachment> attachment;
        std::shared_ptr<ValueKey> key;
        std::string programs;
    };
    const std::vector<Case> cases = {
        {"set and two updates", h.db->state(h.c), m.doc, m.itemKey(1), "A+:0 B+:1 C+:1"},
        {"at an earlier commit", h.db->state(h.b), m.doc, m.itemKey(1), "A+:0 B+:1"},
        {"another attachment of the same key", h.db->state(h.c), m.count, m.itemKey(1), "A+:0"},
        {"set last", h.db->state(h.c), m.doc, m.itemKey(2), "C+:0"},
        {"the key as its sub-concept", h.db->state(h.c), m.doc, m.itemKey(1, true), ""},
        {"a document that does not exist", h.db->state(h.c), m.doc, m.itemKey(3), ""},
        {"the initial state", h.db->initialState(), m.doc, m.itemKey(1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto trace = c.state->trace(c.attachment, c.key);
        EXPECT_EQ(programsText(*trace), c.programs);
        EXPECT_EQ(valueText(*trace), documentText(*c.state, c.attachment, c.key));
        EXPECT_EQ(trace->attachment(), c.attachment);
        EXPECT_EQ(trace->key(), c.key);
        EXPECT_TRUE(Type::equal(*trace->value()->type(), *c.attachment->optionalDocumentType()));
    }
    const auto trace = h.db->state(h.c)->trace(m.doc, m.itemKey(1));
    EXPECT_EQ(valueText(*trace), m.docOf(3)->representation());
    std::vector<CommitId> ids;
    for (const auto& program : trace->programs()) ids.push_back(program->header()->commitId());
    EXPECT_EQ(ids, (std::vector<CommitId>{h.a, h.b, h.c}));
}

// A disabled commit keeps a program that records only its xarray inserts (its positions stay,
// disabled); an opcode that fails is recorded with its text and the replay goes on (the value
// written at the missing position fails too).
TEST(CommitStateTrace, RecordsDisabledAndFailedOpcodes) {
    Model model;
    auto db = memoryDatabase(model);
    const auto key = model.itemKey(1);
    const UUId position = instance(77);
    const CommitId a =
        commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) { s.set(model.doc, key, model.docOf(1)); });
    const CommitId b = commitOn(*db, a, "B", [&](CommitMutableState& s) {
        s.update(model.doc, key, field("n"), i32(2));
        s.insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), position, i32(5));
    });
    const CommitId off = db->disableCommit("off", b, b);
    const UUId later = instance(78);
    const CommitId c = commitOn(*db, off, "C", [&](CommitMutableState& s) {
        s.insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), later, i32(6));
    });
    const CommitId d =
        commitOn(*db, c, "D", [&](CommitMutableState& s) { s.removeInXArray(model.doc, key, field("x"), later); });
    // Before a position the xarray never had: the insert fails, what follows applies.
    const CommitId e = commitOn(*db, d, "E", [&](CommitMutableState& s) {
        s.insertInXArray(model.doc, key, field("x"), instance(99), instance(100), i32(7));
        s.update(model.doc, key, field("n"), i32(4));
    });
    const auto state = db->state(e);
    const auto trace = state->trace(model.doc, key);
    EXPECT_EQ(programsText(*trace), "A+:0 B-:7 C+:7,8 D+:9 E+:7!,8!,1");
    EXPECT_EQ(valueText(*trace), documentText(*state, model.doc, key));
    const auto& failed = trace->programs()[4]->trace()->opcodes()[0];
    ASSERT_TRUE(failed->exception().has_value());
    // The error's full text, origin included.
    const std::string text = *failed->exception();
    const std::string tail = ":Oktra.ValueXArray:ContainerErrors:30:Position " + instance(99).bracedRepresentation() +
                             " not found [Oktra::ValueXArray::insertPosition].";
    EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) << text;
    EXPECT_EQ(valueText(*trace), model.docOf(4)->representation());

    // Enabled again, B's update replays too.
    const CommitId on = db->enableCommit("on", e, b);
    const auto again = db->state(on)->trace(model.doc, key);
    EXPECT_EQ(programsText(*again), "A+:0 B+:1,7,8 C+:7,8 D+:9 E+:7!,8!,1");
    EXPECT_EQ(valueText(*again), documentText(*db->state(on), model.doc, key));
}

// The base state's programs, then the pending one without header ("*"); a pending set replaces
// the whole history.
TEST(CommitStateTrace, AMutableStateEndsWithItsPendingProgram) {
    History h;
    const Model& m = h.model;
    struct Case {
        const char* what;
        std::function<void(CommitMutableState&)> pending;
        std::shared_ptr<ValueKey> key;
        std::string programs;
    };
    const std::vector<Case> cases = {
        {"nothing pending", [](CommitMutableState&) {}, m.itemKey(1), "A+:0 B+:1 C+:1"},
        {"a pending update", [&](CommitMutableState& s) { s.update(m.doc, m.itemKey(1), field("n"), i32(9)); },
         m.itemKey(1), "A+:0 B+:1 C+:1 *+:1"},
        {"a pending set", [&](CommitMutableState& s) { s.set(m.doc, m.itemKey(1), m.docOf(5)); }, m.itemKey(1), "*+:0"},
        {"a pending set, then an update",
         [&](CommitMutableState& s) {
             s.set(m.doc, m.itemKey(1), m.docOf(5));
             s.update(m.doc, m.itemKey(1), field("n"), i32(6));
         },
         m.itemKey(1), "*+:0,1"},
        {"a pending set of a new document", [&](CommitMutableState& s) { s.set(m.doc, m.itemKey(3), m.docOf(5)); },
         m.itemKey(3), "*+:0"},
        {"another document pending", [&](CommitMutableState& s) { s.set(m.doc, m.itemKey(3), m.docOf(5)); },
         m.itemKey(2), "C+:0"},
        {"an update of a document that does not exist",
         [&](CommitMutableState& s) { s.update(m.doc, m.itemKey(4), field("n"), i32(1)); }, m.itemKey(4), "*+:"},
        {"nothing at all", [](CommitMutableState&) {}, m.itemKey(4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mutable_ = CommitMutableState::make(h.db->state(h.c));
        c.pending(*mutable_);
        const auto trace = mutable_->trace(m.doc, c.key);
        EXPECT_EQ(programsText(*trace), c.programs);
        EXPECT_EQ(valueText(*trace), documentText(*mutable_, m.doc, c.key));
    }
}

// Tracing reads no cache and fills none; its value is the caller's own.
TEST(CommitStateTrace, LeavesTheCacheAlone) {
    History h;
    const Model& m = h.model;
    const auto state = h.db->state(h.c);
    state->trace(m.doc, m.itemKey(1));
    EXPECT_EQ(state->cacheRequests(), 0u);
    state->get(m.doc, m.itemKey(1));
    EXPECT_EQ(state->cacheHits(), 0u);  // the trace cached nothing
    const auto trace = state->trace(m.doc, m.itemKey(1));
    CommitMutableState::make(state)->trace(m.doc, m.itemKey(1));
    EXPECT_EQ(state->cacheRequests(), 1u);
    EXPECT_EQ(state->cacheHits(), 0u);

    ValueStructure::cast(trace->value()->unwrap())->set("n", i32(100));
    EXPECT_EQ(documentText(*state, m.doc, m.itemKey(1)), m.docOf(3)->representation());
    EXPECT_EQ(valueText(*state->trace(m.doc, m.itemKey(1))), m.docOf(3)->representation());
}

// trace refuses what get refuses, with the same error under its own where text.
TEST(CommitStateTrace, ChecksItsRequestLikeGet) {
    History h;
    const Model& m = h.model;
    const auto stray = [] {
        auto registry = Definitions::make();
        const auto item = registry->createConcept(shelf(), "Item", nullptr, "");
        registry->createAttachment(shelf(), "stray", item, TypeInt32::instance(), "");
        return registry->attachments().front();
    }();
    struct Case {
        const char* what;
        std::shared_ptr<const Attachment> attachment;
        std::shared_ptr<ValueKey> key;
    };
    const std::vector<Case> cases = {
        {"a null key", m.count, nullptr},
        {"an unregistered attachment", stray, m.itemKey(1)},
        {"a key of another concept", m.count, m.tagKey(1)},
        {"a nil instance id", m.count, ValueKey::make(m.count->typeKey(), m.item, UUId())},
    };
    const auto state = h.db->state(h.c);
    const auto mutable_ = CommitMutableState::make(state);
    const auto rewhere = [](std::string message, const std::string& from, const std::string& to) {
        const auto at = message.rfind(from);
        if (at != std::string::npos) message.replace(at, from.size(), to);
        return message;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Error expected = raised([&] { state->get(c.attachment, c.key); });
        const Error error = raised([&] { state->trace(c.attachment, c.key); });
        EXPECT_EQ(error.component(), expected.component());
        EXPECT_EQ(error.code(), expected.code());
        EXPECT_EQ(error.message(),
                  rewhere(expected.message(), "[Oktra::CommitState::get]", "[Oktra::CommitState::trace]"));
        const Error expectedMutable = raised([&] { mutable_->get(c.attachment, c.key); });
        const Error errorMutable = raised([&] { mutable_->trace(c.attachment, c.key); });
        EXPECT_EQ(errorMutable.component(), "Oktra.CommitMutableState");
        EXPECT_EQ(errorMutable.code(), expectedMutable.code());
        EXPECT_EQ(errorMutable.message(), rewhere(expectedMutable.message(), "[Oktra::CommitMutableState::get]",
                                                  "[Oktra::CommitMutableState::trace]"));
    }
    EXPECT_EQ(state->cacheRequests(), 0u);
}
