"""Traces of a document through the CommitStateTracing face of a commit state and of a mutable
state (CommitStateTracing, CommitStateTrace, CommitStateTraceProgram), and the opcodes every
trace of a state recorded (CommitState.traced_opcodes)."""

import itertools

import pytest

import pyoktra
from commit_model import Model, commit, database, field
from database_model import runtime_error
from pyoktra import CommitMutableState, CommitState, ValueOptional


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def cdb(model):
    return database(model)


def programs_text(trace):
    """One word per program: the commit's label ("*" without header), "+" or "-" for enabled,
    then the recorded opcode classes (without "ValueOpcode"), "!" after a failed one."""
    words = []
    for program in trace.programs():
        header = program.header()
        steps = [type(entry.opcode()).__name__[len("ValueOpcode"):] + ("!" if entry.exception() else "")
                 for entry in program.trace().opcodes()]
        words.append((header.label() if header else "*") + ("+" if program.trace().enabled() else "-") + ":" +
                     ",".join(steps))
    return " ".join(words)


@pytest.fixture
def history(model, cdb):
    """A: the record and the counter of one key; B, C: updates of the record."""
    key = model.record.create_key()
    a = commit(cdb, None, lambda am: [am.set(model.record, key, {"title": "a"}), am.set(model.counter, key, 1)],
               label="A")
    b = commit(cdb, a, lambda am: am.update(model.record, key, field("title"), "b"), label="B")
    c = commit(cdb, b, lambda am: am.update(model.record, key, field("title"), "c"), label="C")
    return key, (a, b, c)


def test_a_trace_replays_the_programs_of_one_document(model, cdb, history):
    key, (a, b, c) = history
    state = cdb.state(c)
    tracing = state.commit_state_tracing()
    trace = tracing.trace(model.record, key)
    assert programs_text(trace) == "A+:DocumentSet B+:DocumentUpdate C+:DocumentUpdate"
    assert [p.header().commit_id() for p in trace.programs()] == [a, b, c]
    value = trace.value()
    assert type(value) is ValueOptional and value.unwrap().title == "c"
    assert value == state.attachment_getting().get(model.record, key)
    assert trace.attachment().runtime_id() == model.record.runtime_id() and trace.key() == key
    assert programs_text(tracing.trace(model.counter, key)) == "A+:DocumentSet"
    # Each call, new objects.
    assert trace.programs()[0] is not trace.programs()[0] and trace.value() is not value


@pytest.mark.parametrize("where", ["initial", "missing key", "empty state"])
def test_a_document_that_does_not_exist_has_an_empty_trace(model, cdb, history, where):
    key, (_, _, c) = history
    state = {"initial": cdb.initial_state(), "missing key": cdb.state(c), "empty state": CommitState(model.view)}[where]
    trace = state.commit_state_tracing().trace(model.record, key if where != "missing key" else
                                               model.record.create_key())
    assert type(trace.value()) is ValueOptional and not trace.value() and trace.programs() == []


def test_a_failed_opcode_is_recorded_and_the_replay_goes_on(model, cdb):
    key = model.record.create_key()
    nowhere = pyoktra.ValueUUId("00000000-0000-4000-8000-000000000063")
    a = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "a"}), label="A")
    # Before a position the xarray never had: the insert and the value at its new position fail.
    b = commit(cdb, a, lambda am: am.insert_in_xarray(model.record, key, field("items"), nowhere,
                                                      pyoktra.ValueUUId.create(), "x"), label="B")
    c = commit(cdb, b, lambda am: am.update(model.record, key, field("title"), "c"), label="C")
    trace = cdb.state(c).commit_state_tracing().trace(model.record, key)
    assert programs_text(trace) == "A+:DocumentSet B+:XArrayInsert!,XArrayUpdate! C+:DocumentUpdate"
    failed = trace.programs()[1].trace().opcodes()[0]
    assert pyoktra.Error.parse(failed.exception()).message() == (
        "Position {00000000-0000-4000-8000-000000000063} not found [Oktra::ValueXArray::insertPosition].")
    assert trace.value().unwrap().title == "c"


def test_a_disabled_commit_records_only_its_xarray_inserts(model, cdb):
    key = model.record.create_key()
    position = pyoktra.ValueUUId.create()
    a = commit(cdb, None, lambda am: am.set(model.record, key, {"title": "a"}), label="A")
    b = commit(cdb, a, lambda am: [am.update(model.record, key, field("title"), "b"),
                                   am.insert_in_xarray(model.record, key, field("items"), pyoktra.ValueUUId(),
                                                       position, "x")], label="B")
    off = cdb.disable_commit("off", b, b)
    trace = cdb.state(off).commit_state_tracing().trace(model.record, key)
    assert programs_text(trace) == "A+:DocumentSet B-:XArrayInsert"
    assert trace.value() == cdb.state(off).attachment_getting().get(model.record, key)


@pytest.mark.parametrize("pending,expected", [
    (lambda m, am, k: None, "A+:DocumentSet B+:DocumentUpdate C+:DocumentUpdate"),
    (lambda m, am, k: am.update(m.record, k, field("title"), "p"),
     "A+:DocumentSet B+:DocumentUpdate C+:DocumentUpdate *+:DocumentUpdate"),
    (lambda m, am, k: am.set(m.record, k, {"title": "p"}), "*+:DocumentSet"),
])
def test_a_mutable_state_ends_with_its_pending_program(model, cdb, history, pending, expected):
    key, (_, _, c) = history
    ms = CommitMutableState(cdb.state(c))
    pending(model, ms.attachment_mutating(), key)
    trace = ms.commit_state_tracing().trace(model.record, key)
    assert programs_text(trace) == expected
    assert trace.value() == ms.attachment_getting().get(model.record, key)
    if expected.startswith("*"):
        [program] = trace.programs()
        assert program.header() is None and program.trace().enabled() is True


def test_tracing_leaves_the_cache_counters_alone(model, cdb, history):
    key, (_, _, c) = history
    state = cdb.state(c)
    state.attachment_getting().get(model.record, key)
    state.commit_state_tracing().trace(model.record, key)
    CommitMutableState(state).commit_state_tracing().trace(model.record, key)
    state.traced_opcodes()
    assert (state.cache_requests(), state.cache_hits()) == (1, 0)


def test_traced_opcodes_of_a_state(model, cdb, history):
    key, (_, _, c) = history
    other = model.record.create_key()
    d = commit(cdb, c, lambda am: am.set(model.record, other, {"title": "o"}), label="D")
    kinds = [type(op).__name__[len("ValueOpcode"):] for op in cdb.state(d).traced_opcodes()]
    # One run per document, its programs oldest first; the attachments share their key type and
    # the keys come in the set's order, so the runs may come in any order.
    runs = [["DocumentSet"], ["DocumentSet", "DocumentUpdate", "DocumentUpdate"], ["DocumentSet"]]
    assert any(kinds == sum(order, []) for order in itertools.permutations(runs))
    assert CommitState(model.view).traced_opcodes() == []


def foreign_key():
    """A key of a concept that the model does not know."""
    space = pyoktra.NameSpace(pyoktra.ValueUUId("5b1d7e20-3c4a-4f6b-8d9e-0a1b2c3d4e5f"), "foreign")
    d = pyoktra.Definitions()
    return d.create_attachment(space, "n", d.create_concept(space, "Foreign"), pyoktra.Type.INT32)


@pytest.mark.parametrize("holder", ["CommitState", "CommitMutableState"])
def test_trace_refuses_what_get_refuses(model, cdb, history, holder):
    key, (_, _, c) = history
    state = cdb.state(c)
    faces = state if holder == "CommitState" else CommitMutableState(state)
    tracing, getting = faces.commit_state_tracing(), faces.attachment_getting()
    stray = foreign_key()
    for attachment, bad in [(stray, stray.create_key()), (model.record, stray.create_key())]:
        component, domain, code, message = runtime_error(lambda: getting.get(attachment, bad))
        assert runtime_error(lambda: tracing.trace(attachment, bad)) == (
            component, domain, code, message.replace(f"[Oktra::{holder}::get]", f"[Oktra::{holder}::trace]"))
    with pytest.raises(TypeError):
        tracing.trace(model.record, "not a key")
    with pytest.raises(TypeError):
        tracing.trace(None, key)
    with pytest.raises(TypeError):
        pyoktra.CommitStateTracing()
