"""The commit database facade from Python (CommitDatabase) and the states it evaluates
(CommitState, CommitMutableState, CommitEvalAction), written and read through the two faces of
a store (AttachmentMutating, AttachmentGetting); the document trees read from them
(DocumentNode, Html.documents_details) and the blob ids they collect."""

import time
from collections import namedtuple

import pytest

import commit_rows
import pyoktra
from commit_model import SPACE, Model, commit, database, entry_path, field, key_path
from database_model import runtime_error
from pyoktra import (CommitDatabase, CommitMutableState, CommitState, OktraError, Path, ValueBlob, ValueCommitId,
                     ValueUUId)

INVALID = "0" * 40
INVALID_UUID = "00000000-0000-0000-0000-000000000000"


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def cdb(model):
    return database(model)


def set_counter(model, key, number):
    return lambda am: am.set(model.counter, key, number)


def labels(cdb, ids):
    return [cdb.commit_header(i).label() for i in ids]


def opcode_kinds(ms):
    return [type(op).__name__ for op in ms.mutations().all_opcodes()]


# ---- making commits and reading their states

def test_the_first_commit_and_its_state(model, cdb):
    key = model.counter.create_key()
    ms = CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.counter, key, 7)
    first = cdb.commit_mutations("first", ms)
    header = cdb.commit_header(first)
    assert (header.commit_id(), header.parent_commit_id().encoded(), header.label(), header.commit_type(),
            header.target_commit_id()) == (first, INVALID, "first", "Mutations", ValueCommitId.INVALID)
    assert cdb.head_commit_ids() == {first} and cdb.first_commit_id() == cdb.last_commit_id() == first
    state = cdb.state(first)
    assert state.commit_id() == first and state.definitions().is_equal(model.view)
    assert state.attachment_getting().get(model.counter, key).unwrap() == 7
    [action] = state.eval_actions()
    assert action.enabled() is True and action.header().commit_id() == first
    assert [type(op).__name__ for op in action.program().all_opcodes()] == ["ValueOpcodeDocumentSet"]
    assert cdb.commit(first).program().all_opcodes()[0].key() == action.program().all_opcodes()[0].key()


@pytest.mark.parametrize("reads,requests,hits,rate", [
    ([], 0, 0, 0.0),
    (["a", "a"], 2, 1, 0.5),
    (["a", "b", "a"], 3, 1, 0.3333333432674408),  # single precision, not 1/3
    (["missing", "missing"], 2, 1, 0.5),          # an absent document is cached too
])
def test_the_document_cache_counts_its_reads(model, cdb, reads, requests, hits, rate):
    keys = {name: model.counter.create_key() for name in ("a", "b", "missing")}
    first = commit(cdb, None, lambda am: [am.set(model.counter, keys[n], 1) for n in ("a", "b")])
    state = cdb.state(first)
    getter = state.attachment_getting()
    for name in reads:
        getter.get(model.counter, keys[name])
    assert (state.cache_requests(), state.cache_hits(), state.cache_hit_rate()) == (requests, hits, rate)
    # Every wrapper of the one runtime state shares its counters; a new state starts afresh.
    assert CommitMutableState(state).commit_state().cache_requests() == requests
    assert cdb.state(first).cache_hit_rate() == 0.0


def test_a_document_read_from_the_cache_is_a_copy(model, cdb):
    key = model.record.create_key()
    first = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t", "tags": {1}}))
    getter = cdb.state(first).attachment_getting()
    document = getter.get(model.record, key).unwrap()
    document.tags.add(2)
    assert getter.get(model.record, key).unwrap().tags == {1}


def test_cache_preload_reads_every_document(model, cdb):
    keys = [model.counter.create_key() for _ in range(3)]
    first = commit(cdb, None, lambda am: [am.set(model.counter, k, 1) for k in keys] +
                   [am.set(model.record, model.record.create_key(), {})])
    state = cdb.state(first)
    seconds = state.cache_preload()
    assert type(seconds) is float and seconds >= 0.0 and round(seconds * 1e6) == pytest.approx(seconds * 1e6)
    assert (state.cache_requests(), state.cache_hits()) == (4, 0)
    state.cache_preload()
    assert (state.cache_requests(), state.cache_hits()) == (8, 4)
    assert CommitState(model.view).cache_preload() >= 0.0


def test_a_state_over_bare_definitions_is_empty(model):
    state = CommitState(model.view)
    assert state.commit_id() == ValueCommitId.INVALID and state.eval_actions() == []
    assert state.definitions().is_equal(model.view) and state.cache_hit_rate() == 0.0
    getter = state.attachment_getting()
    assert getter.keys(model.counter) == set() and not getter.get(model.counter, model.counter.create_key())
    with pytest.raises(TypeError):
        CommitState(model.definitions)  # a DefinitionsConst, not Definitions
    with pytest.raises(TypeError):
        CommitMutableState(model.view)


def test_the_mutable_state_reads_its_pending_mutations(model, cdb):
    old, new = model.counter.create_key(), model.counter.create_key()
    first = commit(cdb, None, set_counter(model, old, 1))
    base = cdb.state(first)
    ms = CommitMutableState(base)
    program = ms.mutations()
    am, getter = ms.attachment_mutating(), ms.attachment_getting()
    am.set(model.counter, old, 2)
    am.set(model.counter, new, 3)
    assert [getter.get(model.counter, k).unwrap() for k in (old, new)] == [2, 3]
    assert am.keys(model.counter) == getter.keys(model.counter) == {old, new} and am.has(model.counter, new)
    assert base.attachment_getting().get(model.counter, old).unwrap() == 1 and not base.attachment_getting().has(
        model.counter, new)
    assert len(program.all_opcodes()) == 2  # the live program, taken before the mutations
    assert ms.commit_state().commit_id() == first


def test_a_commit_keeps_what_was_recorded_when_it_was_made(model, cdb):
    key = model.counter.create_key()
    ms = CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.counter, key, 1)
    first = cdb.commit_mutations("first", ms)
    ms.attachment_mutating().set(model.counter, key, 2)  # recorded after: not the first commit's
    second = cdb.commit_mutations("again", ms)
    assert cdb.state(first).attachment_getting().get(model.counter, key).unwrap() == 1
    assert len(cdb.commit(second).program().all_opcodes()) == 2
    assert cdb.commit_header(second).parent_commit_id().encoded() == INVALID  # both on the initial state


# ---- refusals of the facade

Chain = namedtuple("Chain", "a b c key")


@pytest.fixture
def chain(model, cdb):
    """A ← B ← C, mutations commits setting one counter to 0, 1, 2."""
    key = model.counter.create_key()
    ids = []
    for number in range(3):
        ids.append(commit(cdb, ids[-1] if ids else None, set_counter(model, key, number), label="ABC"[number]))
    return Chain(*ids, key)


UNKNOWN = ValueCommitId("ab" * 20)


@pytest.mark.parametrize("call,code,message", [
    (lambda cdb, a, b, c: cdb.disable_commit("l", ValueCommitId.INVALID, a), 0, f"Missing commit {INVALID}."),
    (lambda cdb, a, b, c: cdb.enable_commit("l", c, UNKNOWN), 0, f"Missing commit {UNKNOWN}."),
    (lambda cdb, a, b, c: cdb.merge_commit("m", c, b), 2,
     "commit {c} and {b} is not mergeable (one is the ancestor of the other)."),
    (lambda cdb, a, b, c: cdb.merge_commit("m", a, c), 2,
     "commit {a} and {c} is not mergeable (one is the ancestor of the other)."),
    (lambda cdb, a, b, c: cdb.delete_commit(b), 11, "{b} is not a head."),
    (lambda cdb, a, b, c: cdb.state(UNKNOWN), 0, f"Missing commit {UNKNOWN}."),
    (lambda cdb, a, b, c: cdb.commit_header(UNKNOWN), 1, f"Missing header for commit {UNKNOWN}."),
    (lambda cdb, a, b, c: cdb.commit(UNKNOWN), 2, f"Missing data for commit {UNKNOWN}."),
])
def test_commit_errors(cdb, chain, call, code, message):
    a, b, c, _ = chain
    before = cdb.commit_ids()
    assert runtime_error(lambda: call(cdb, a, b, c)) == (
        "Oktra.CommitDatabase", "CommitErrors", code, message.format(a=a, b=b, c=c))
    assert cdb.commit_ids() == before


def test_a_state_over_older_definitions_is_refused(tmp_path, model):
    path = tmp_path / "two.okc"
    database(model, path).close()
    one, other = CommitDatabase.open(str(path)), CommitDatabase.open(str(path))
    key = model.counter.create_key()
    stale = CommitMutableState(one.initial_state())
    stale.attachment_mutating().set(model.counter, key, 1)
    extended = model.view.copy()
    extended.create_attachment(SPACE, "more", model.doc, pyoktra.Type.STRING)
    assert other.extend_definitions(extended.const()).count() == 1
    assert runtime_error(lambda: one.commit_mutations("late", stale)) == (
        "Oktra.CommitDatabase", "CommitErrors", 30,
        "The Definitions used by the state is not the Database Definitions.")
    assert one.definitions_hexdigest() == other.definitions_hexdigest()
    fresh = CommitMutableState(one.initial_state())
    fresh.attachment_mutating().set(model.counter, key, 1)
    assert one.commit_mutations("fresh", fresh) in other.commit_ids()


def test_a_state_over_bare_definitions_commits_only_over_the_databases_own(model, cdb):
    # The definitions are compared by identity: the ones the database hands out are its own.
    refused = CommitMutableState(CommitState(model.view))
    assert runtime_error(lambda: cdb.commit_mutations("x", refused))[2] == 30
    accepted = CommitMutableState(CommitState(cdb.definitions()))
    assert cdb.commit_mutations("y", accepted) in cdb.commit_ids()


def test_a_commit_naming_a_blob_the_store_lacks_is_refused(model, cdb):
    missing = pyoktra.ValueBlobId.try_parse("cd" * 20)
    ms = CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.record, model.record.create_key(), {"picture": missing})
    assert runtime_error(lambda: cdb.commit_mutations("x", ms)) == (
        "Oktra.CommitDatabase", "CommitErrors", 20, f"Missing blob {missing}.")
    assert cdb.commit_ids() == set()


# ---- the graph

def test_reduce_heads_with_one_head_makes_nothing(model, cdb, chain):
    assert cdb.reduce_heads() is None and cdb.reduce_heads(1, x=2) is None
    assert cdb.head_commit_ids() == {chain.c} and len(cdb.commit_ids()) == 3


def test_reduce_heads_merges_every_head_into_the_newest(model, cdb):
    key = model.counter.create_key()
    root = commit(cdb, None, set_counter(model, key, 0), label="root")
    a, b = sorted(commit(cdb, root, set_counter(model, key, n), label=f"side{n}") for n in (1, 2))
    time.sleep(0.002)  # commit times are whole milliseconds: the last one is the newest
    last = commit(cdb, root, set_counter(model, key, 3), label="last")
    assert cdb.last_commit_id() == last and cdb.head_commit_ids() == {a, b, last}
    merged = cdb.reduce_heads()
    assert cdb.head_commit_ids() == {merged}
    second = cdb.commit_header(merged)
    first = cdb.commit_header(second.parent_commit_id())
    assert [(h.label(), h.commit_type(), h.target_commit_id()) for h in (first, second)] == [
        (f"merge of {a}", "Merge", a), (f"merge of {b}", "Merge", b)]
    assert first.parent_commit_id() == last
    # A merged branch comes before the parent line in the evaluation: the last merged first.
    assert labels(cdb, [x.header().commit_id() for x in cdb.state(merged).eval_actions()]) == labels(
        cdb, [b, a]) + ["last", "root"]


def test_ancestry_and_forwarding(model, cdb, chain):
    a, b, c, key = chain
    assert cdb.is_ancestor(a, a) and cdb.is_ancestor(a, c) and not cdb.is_ancestor(c, a)
    assert not cdb.is_mergeable(a, a) and not cdb.is_mergeable(a, c)
    assert cdb.forward(a) == c and cdb.fast_forward(a) == c and cdb.fast_forward(c) == c
    side = commit(cdb, a, set_counter(model, key, 9), label="side")
    assert cdb.is_mergeable(c, side) and cdb.is_mergeable(side, c)
    assert cdb.forward(a) == cdb.fast_forward(a) == (side if side < b else c)  # the smallest child, then on
    # A disable commit is not a descendant of its target.
    disabled = cdb.disable_commit("off", c, side)
    assert not cdb.is_ancestor(side, disabled) and cdb.is_ancestor(c, disabled)
    assert cdb.children_commit_ids(a) == {b, side} and cdb.nephew_commit_ids(side) == set()
    merged = cdb.merge_commit("m", disabled, side)
    assert cdb.nephew_commit_ids(side) == {merged} and cdb.is_ancestor(side, merged)
    assert cdb.fast_forward(side) == merged and cdb.forward(a) == merged


def test_disabling_and_enabling_decide_the_evaluation(model, cdb, chain):
    a, b, c, key = chain

    def counter_at(commit_id):
        return cdb.state(commit_id).attachment_getting().get(model.counter, key).unwrap()

    d = cdb.disable_commit("off", c, c)  # C disabled: B's document is the newest enabled one
    assert [(x.header().label(), x.enabled()) for x in cdb.state(d).eval_actions()] == [
        ("C", False), ("B", True), ("A", True)]
    assert counter_at(d) == 1
    assert cdb.enabled_by_commit_id(d) == {a: True, b: True, c: False, d: True}
    e = cdb.enable_commit("on", d, c)
    assert counter_at(e) == 2
    f = cdb.disable_commit("undo", d, d)  # disabling the disable cancels its decision
    assert cdb.enabled_by_commit_id(f)[c] is True and counter_at(f) == 2
    outside = cdb.disable_commit("elsewhere", a, c)  # a target that is not an ancestor
    assert cdb.enabled_by_commit_id(outside) == {a: True, outside: True, c: False}
    assert [x.header().label() for x in cdb.state(outside).eval_actions()] == ["A"]


def test_a_long_linear_history(tmp_path):
    # Written by sqlite3: a hundred thousand commits made through the facade take about a minute
    # under the sanitizers. Each holds an empty list of opcodes.
    rows = [commit_rows.row(label="0", data=bytes(8))]
    for i in range(1, 100_000):
        rows.append(commit_rows.row(rows[-1], label=str(i), data=bytes(8)))
    path = str(tmp_path / "long.okc")
    CommitDatabase.create(path).close()
    commit_rows.write_rows(path, rows)
    cdb = CommitDatabase.open(path, readonly=True)
    first, last = ValueCommitId(rows[0].id), ValueCommitId(rows[-1].id)
    assert cdb.is_ancestor(first, last) and not cdb.is_ancestor(last, first)
    assert cdb.forward(first) == last and cdb.fast_forward(first) == last
    state = cdb.state(last)
    actions = state.eval_actions()
    assert len(actions) == 100_000 and actions[0].header().label() == "99999"
    assert pyoktra.Value.collect_blob_ids(state) == set()


# ---- the faces of a mutable state

@pytest.fixture
def record(model, cdb):
    """(mutable state, key) over a commit holding one record."""
    key = model.record.create_key()
    first = commit(cdb, None, lambda am: am.set(model.record, key, {
        "title": "t", "tags": {1, 2}, "scores": {"a": 1, "b": 2}}))
    return CommitMutableState(cdb.state(first)), key


def current(model, ms, key):
    return pyoktra.Value.dumps(ms.attachment_getting().get(model.record, key))


X1, X2 = ValueUUId("00000000-0000-4000-8000-00000000000a"), ValueUUId("00000000-0000-4000-8000-00000000000b")
END = pyoktra.ValueXArray.END


@pytest.mark.parametrize("method,args,name,expected", [
    ("update", (field("title"), "new"), "title", "new"),
    ("update", (key_path("scores", "c"), 3), "scores", {"a": 1, "b": 2, "c": 3}),
    ("union_in_set", (field("tags"), [2, 5]), "tags", {1, 2, 5}),
    ("subtract_in_set", (field("tags"), {1, 9}), "tags", {2}),
    ("union_in_map", (field("scores"), {"b": 20, "c": 3}), "scores", {"a": 1, "b": 20, "c": 3}),
    ("update_in_map", (field("scores"), {"b": 20, "c": 3}), "scores", {"a": 1, "b": 20}),
    ("subtract_in_map", (field("scores"), {"a", "z"}), "scores", {"b": 2}),
    ("insert_in_xarray", (field("items"), END, X1, "x"), "items", ([str(X1), INVALID_UUID], [], {str(X1): "x"})),
    ("update_in_xarray", (field("items"), X1, "x"), "items", ([INVALID_UUID], [], {})),  # no such position
    ("update", (field("extra"), pyoktra.ValueString("any")), "extra", "any"),
])
def test_path_operations(model, cdb, record, method, args, name, expected):
    ms, key = record
    getattr(ms.attachment_mutating(), method)(model.record, key, *args)
    assert current(model, ms, key)[name] == expected
    committed = cdb.commit_mutations("c", ms)
    assert pyoktra.Value.dumps(cdb.state(committed).attachment_getting().get(model.record, key))[name] == expected


INSIDE_ANY = (Path.from_field("extra") / "x").const()


def test_an_operand_inside_an_any_is_checked_on_replay(model, record):
    ms, key = record
    am = ms.attachment_mutating()
    am.update(model.record, key, INSIDE_ANY, pyoktra.ValueString("x"))
    scores = pyoktra.ValueMap(pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.Type.INT32), {"a": 1})
    am.union_in_map(model.record, key, INSIDE_ANY, scores)
    assert opcode_kinds(ms) == ["ValueOpcodeDocumentUpdate", "ValueOpcodeMapUnion"]
    assert current(model, ms, key)["extra"] is None  # the any holds nothing to enter: both passed over


def test_xarray_positions(model, record):
    ms, key = record
    am = ms.attachment_mutating()
    am.insert_in_xarray(model.record, key, field("items"), END, X2, "b")
    am.insert_in_xarray(model.record, key, field("items"), X2, X1, "a")  # before X2
    assert opcode_kinds(ms)[-2:] == ["ValueOpcodeXArrayInsert", "ValueOpcodeXArrayUpdate"]
    am.update_in_xarray(model.record, key, field("items"), X2, "B")
    assert current(model, ms, key)["items"] == ([str(X1), str(X2), INVALID_UUID], [], {str(X1): "a", str(X2): "B"})
    am.remove_in_xarray(model.record, key, field("items"), X1)
    assert current(model, ms, key)["items"][2] == {str(X2): "B"}
    # Removal is recorded without a look at the path's type.
    am.remove_in_xarray(model.record, key, field("title"), X1)
    assert opcode_kinds(ms)[-1] == "ValueOpcodeXArrayRemove"


def test_empty_set_and_map_operands_record_nothing(model, record):
    ms, key = record
    am = ms.attachment_mutating()
    am.union_in_set(model.record, key, field("tags"), set())
    am.subtract_in_set(model.record, key, field("tags"), [])
    am.union_in_map(model.record, key, field("scores"), {})
    am.subtract_in_map(model.record, key, field("scores"), set())
    am.update_in_map(model.record, key, field("scores"), {})
    assert opcode_kinds(ms) == []


def refusal(error, call):
    with pytest.raises(error) as raised:
        call()
    return str(raised.value)


@pytest.mark.parametrize("call,error,text", [
    # The runtime refuses a path with an Entry component, naming it.
    (lambda m, am, k: am.update(m.record, k, entry_path("scores", "a"), 5), OktraError,
     ":Oktra.CommitMutableState:PathErrors:20:the path .scores['a'].entry is not regular "
     "[Oktra::CommitMutableState::update]."),
    # Documents are converted to the attachment's type before anything is recorded.
    (lambda m, am, k: am.set(m.counter, m.counter.create_key(), "seven"), OktraError, "checkValue"),
    (lambda m, am, k: am.set(m.counter, m.counter.create_key(), pyoktra.ValueString("7")), OktraError, "checkValue"),
    (lambda m, am, k: am.set(m.counter, m.counter.create_key(), None), OktraError, "checkValue"),
    (lambda m, am, k: am.diff(m.record, k, {"title": 5}), OktraError, "checkValue"),
    # The key's instance id is the runtime's to check.
    (lambda m, am, k: am.set(m.counter, m.counter.create_key(ValueUUId.INVALID), 1), OktraError,
     ":KeyErrors:10:the instanceId of the key is invalid [Oktra::CommitMutableState::set]."),
    # The operand must fit the type at the path, a path that fits the document.
    (lambda m, am, k: am.union_in_set(m.record, k, field("scores"), {1}), OktraError, ":TypeErrors:110:"),
    (lambda m, am, k: am.union_in_set(m.record, k, field("nothing"), {1}), OktraError, ":TypeErrors:41:the field"),
    (lambda m, am, k: am.update(m.record, k, field("title"), 5), OktraError, "checkValue"),
    (lambda m, am, k: am.insert_in_xarray(m.record, k, field("items"), END, X1, 5), OktraError, "checkValue"),
    # Through an any, only a value wrapper is taken, as it is.
    (lambda m, am, k: am.update(m.record, k, INSIDE_ANY, 5), RuntimeError, "type must be a Oktra value, not int"),
    (lambda m, am, k: am.union_in_set(m.record, k, INSIDE_ANY, pyoktra.ValueInt32(5)), OktraError, ":TypeErrors:110:"),
    (lambda m, am, k: am.update(m.record, k, Path.from_field("title"), "x"), TypeError, "PathConst"),
])
def test_refused_mutations_record_nothing(model, record, call, error, text):
    ms, key = record
    assert text in refusal(error, lambda: call(model, ms.attachment_mutating(), key))
    assert opcode_kinds(ms) == []


def test_diff_records_what_changes(model, record):
    ms, key = record
    am = ms.attachment_mutating()
    am.diff(model.record, key, {"title": "t", "tags": {1, 2, 3}, "scores": {"a": 1, "b": 2}})
    assert "ValueOpcodeDocumentSet" not in opcode_kinds(ms) and opcode_kinds(ms)
    assert current(model, ms, key)["tags"] == {1, 2, 3}
    fresh = model.record.create_key()
    am.diff(model.record, fresh, {"title": "n"}, recursive=True)
    assert opcode_kinds(ms)[-1] == "ValueOpcodeDocumentSet" and current(model, ms, fresh)["title"] == "n"


def test_the_getting_face_reads_the_same_documents(model, record):
    ms, key = record
    am, getter = ms.attachment_mutating(), ms.attachment_getting()
    assert getter.attachment(model.record.runtime_id()).identifier() == am.attachment(
        model.record.runtime_id()).identifier()
    assert getter.enumerate(model.record) == am.enumerate(model.record)
    assert am.definitions().is_equal(model.view)
    with pytest.raises(TypeError):
        pyoktra.AttachmentGetting.diff_keys(getter, am, model.record)
    added, removed, different, same = pyoktra.AttachmentGetting.diff_keys(
        ms.commit_state().attachment_getting(), getter, model.record)
    assert (added, removed, different, same) == (set(), set(), set(), {key})


# ---- blob ids

def test_collect_blob_ids_of_states(model, cdb):
    cdb.commit_databasing().begin_transaction()
    blob = cdb.create_blob(pyoktra.BlobLayout(), ValueBlob(b"picture"))
    cdb.commit_databasing().commit()
    key = model.record.create_key()
    ms = CommitMutableState(cdb.initial_state())
    assert pyoktra.Value.collect_blob_ids(ms) == set()
    ms.attachment_mutating().set(model.record, key, {"picture": blob})
    assert pyoktra.Value.collect_blob_ids(ms) == {blob}
    first = cdb.commit_mutations("with a picture", ms)
    later = commit(cdb, first, lambda am: am.set(model.record, key, {}))
    off = cdb.disable_commit("off", later, first)
    # Every program the state evaluated counts, enabled or not.
    for state in (cdb.state(first), cdb.state(later), cdb.state(off)):
        assert pyoktra.Value.collect_blob_ids(state) == {blob}
    assert pyoktra.Value.collect_blob_ids(cdb.initial_state()) == set()
    with pytest.raises(RuntimeError, match="type must be a Oktra value, not pyoktra.CommitDatabase"):
        pyoktra.Value.collect_blob_ids(cdb)


# ---- the facade as a store of blobs and a file

def test_factories_and_the_driver(tmp_path, model):
    path = str(tmp_path / "f.okc")
    made = CommitDatabase.create(path)
    assert made.documentation() == "not documented." and not made.in_memory() and made.path() == path
    assert made.first_commit_id() is None and made.last_commit_id() is None and made.commit_ids() == set()
    made.close()
    assert made.is_closed() and CommitDatabase.is_compatible(path)
    with pytest.raises(TypeError):
        CommitDatabase.create(str(tmp_path / "g.okc"), documentation=None)
    with pytest.raises(TypeError):
        CommitDatabase.create(str(tmp_path / "g.okc"), "documentation is keyword-only")
    reopened = CommitDatabase.open(path, readonly=1)
    with pytest.raises(OktraError):
        reopened.extend_definitions(model.view)
    memory = CommitDatabase.create_in_memory()
    assert memory.in_memory() and memory.codec_name() == "StreamBinary" and memory.uuid().is_valid()
    assert memory.stream_codec_instancing().name() == "StreamBinary"
    shared = CommitDatabase(memory.commit_databasing())
    assert shared.uuid() == memory.uuid() and shared.in_memory()
    shared.close()
    assert memory.is_closed()
    with pytest.raises(TypeError):
        CommitDatabase(pyoktra.CommitDatabaseSQLite.create_in_memory())


def test_blobs(cdb):
    blob_getting = cdb.blob_getting()
    cdb.commit_databasing().begin_transaction()
    one = cdb.create_blob(pyoktra.BlobLayout(), ValueBlob(b"abcdef"))
    assert cdb.create_blob(pyoktra.BlobLayout(), ValueBlob(b"abcdef")) == one
    stream = cdb.blob_stream_create(pyoktra.BlobLayout(), 4)
    cdb.blob_stream_append(stream, ValueBlob(b"wxyz"))
    streamed = cdb.blob_stream_close(stream)
    buffered = cdb.create_blob_from_buffer(memoryview(b"wxyz"))
    cdb.commit_databasing().commit()
    assert streamed == buffered and cdb.blob_ids() == {one, streamed}
    assert cdb.read_blob(one, 4, 2) == ValueBlob(b"cdef") and cdb.blob(one) == blob_getting.blob(one)
    assert [info.blob_id() for info in cdb.blob_infos({one})] == [one] and cdb.blob_statistics().count() == 2
    missing = pyoktra.ValueBlobId.try_parse("ee" * 20)
    assert cdb.blob(missing) is None and cdb.blob_info(missing) is None
    # A simple request sees one dimension of a C-contiguous buffer; the parser refuses any other.
    assert cdb.create_blob_from_buffer(memoryview(b"wxyz").cast("B", (2, 2))) == buffered
    with pytest.raises(BufferError):
        cdb.create_blob_from_buffer(memoryview(b"wxyzwxyz")[::2])
    cdb.close()
    with pytest.raises(OktraError):  # whatever its code, the runtime's error is an OktraError
        cdb.create_blob_from_buffer(b"closed")


def test_reset_and_delete(model, cdb, chain):
    a, b, c, _ = chain
    cdb.delete_commit(c)
    assert cdb.head_commit_ids() == {b} and not cdb.commit_exists(c) and cdb.commit_exists(b)
    assert runtime_error(lambda: cdb.commit(c))[2:] == (2, f"Missing data for commit {c}.")
    assert cdb.reset_commits("ignored") is None and cdb.commit_ids() == {a}


def test_states_after_reopening(tmp_path, model):
    path = tmp_path / "kept.okc"
    cdb = database(model, path)
    key = model.record.create_key()
    first = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "kept"}))
    cdb.close()
    reopened = CommitDatabase.open(str(path))
    assert reopened.state(first).attachment_getting().get(model.record, key).unwrap().title == "kept"
    assert reopened.definitions().is_equal(model.view)


# ---- document trees

def walk(nodes):
    for node in nodes:
        yield node
        yield from walk(node.children())


@pytest.mark.parametrize("source", ["state", "mutable state", "database"])
def test_documents_list_every_portion_with_its_path(model, cdb, source):
    doc, part = model.record.create_key(), model.counter.create_key()
    documents = {(model.record, doc): {"title": "t", "tags": {1, 2}, "scores": {"a": 1}},
                 (model.counter, part): 5}
    if source == "database":
        db = pyoktra.Database.create_in_memory()
        db.extend_definitions(model.view)
        db.begin_transaction()
        for (attachment, key), document in documents.items():
            db.set(attachment, key, document)
        db.commit()
        getter = db.attachment_getting()
    else:
        first = commit(cdb, None, lambda am: [am.set(a, k, d) for (a, k), d in documents.items()])
        state = cdb.state(first)
        getter = (state.attachment_getting() if source == "state"
                  else CommitMutableState(state).attachment_getting())
    for (attachment, key), document in documents.items():
        roots = pyoktra.DocumentNode.create_documents(key, getter)
        assert [root.attachment().identifier() for root in roots] == [attachment.identifier()]
        assert roots[0].document() == getter.get(attachment, key).unwrap(False)
        for node in walk(roots):
            assert node.key() == key and node.document() == roots[0].document()
            if node.type() != "MapEntry":
                assert node.path().at(node.document(), encoded=False) == node.value(), node.string_path()
    kinds = [node.type() for node in walk(pyoktra.DocumentNode.create_documents(doc, getter))]
    assert kinds[0] == "Structure" and "MapEntry" in kinds and "Set" in kinds
    assert pyoktra.DocumentNode.create_documents(model.record.create_key(), getter) == []


def test_document_nodes(model, cdb):
    key = model.record.create_key()
    first = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t", "scores": {"a": 1}}))
    getter = cdb.state(first).attachment_getting()
    [root] = pyoktra.DocumentNode.create_documents(key, getter)
    assert root.parent() is None and root.is_container() and not root.is_editable()
    title = next(n for n in root.children() if n.string_path() == ".title")
    assert title.is_string() and title.is_primitive() and title.string_value() == "t"
    assert type(title.value()) is pyoktra.ValueString and type(title.uuid()) is ValueUUId
    again = next(n for n in root.children() if n.string_path() == ".title")
    assert again is not title and again.uuid() == title.uuid() and title.parent().uuid() == root.uuid()
    with pytest.raises(TypeError):
        pyoktra.DocumentNode()
    with pytest.raises(TypeError):
        pyoktra.DocumentNode.create_documents(key, CommitMutableState(cdb.state(first)).attachment_mutating())
    held = title
    del root, again, title
    assert held.parent() is None  # the root was the only owner of the tree


def test_documents_details(model, cdb):
    key = model.record.create_key()
    first = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t", "tags": {1, 2}}))
    nodes = pyoktra.DocumentNode.create_documents(key, cdb.state(first).attachment_getting())
    assert pyoktra.Html.documents_details([], False) == ""
    html = pyoktra.Html.documents_details(nodes, show_type=True)
    assert html.startswith("<details open>") and html.count("<details") == html.count("</details>") > 1
    typed = ">string</span>"
    assert typed in html and typed not in pyoktra.Html.documents_details(tuple(nodes), False)
    assert refusal(TypeError, lambda: pyoktra.Html.documents_details(nodes + [1], False)) == (
        "the element at index 1 must be a DocumentNode, not int")
    with pytest.raises(TypeError):
        pyoktra.Html.documents_details(5, False)
    with pytest.raises(TypeError):
        pyoktra.Html.documents_details(nodes)  # show_type is required
