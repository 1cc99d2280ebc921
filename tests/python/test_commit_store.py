"""The commit store from Python (CommitStore): dispatch, undo and redo over a commit database,
and its notifications through a Python object (CommitStoreNotifying and its bridge)."""

import gc
import os
import random
import subprocess
import sys
import textwrap
import weakref

import pytest

import pyoktra
from commit_model import Model, database, field
from conftest import skip_memory_growth
from pyoktra import CommitStore, CommitStoreNotifying, OktraError, ValueCommitId, ValueUUId

NOTIFICATIONS = ["database_did_open", "database_did_close", "state_did_change", "definitions_did_change",
                 "dispatch_error", "stop_live", "reset_database", "database_will_reset", "database_did_reset"]
END = pyoktra.ValueXArray.END


class Recorder:
    """A notifier that records the notifications it hears (the error of dispatch_error too)."""

    def __init__(self):
        self.heard = []

    def __getattr__(self, name):
        if not name.startswith("notify_"):
            raise AttributeError(name)
        return lambda *args: self.heard.append((name[len("notify_"):],) + args)

    def names(self):
        names = [entry[0] for entry in self.heard]
        self.heard.clear()
        return names


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def cdb(model):
    return database(model)


@pytest.fixture
def recorder():
    return Recorder()


@pytest.fixture
def store(recorder):
    s = CommitStore()
    s.set_notifier(CommitStoreNotifying.create(recorder))
    return s


def counter_of(model, store, key):
    return store.attachment_getting().get(model.counter, key).unwrap()


def header(store, commit_id):
    return store.database().commit_header(commit_id)


def no_database(where):
    return f":CommitStoreErrors:0:No database specified [Oktra::CommitStore::{where}]."


def no_state(where):
    return f":CommitStoreErrors:1:No state specified [Oktra::CommitStore::{where}]."


# ---- a store without database

def test_a_new_store_is_empty():
    s = CommitStore()
    assert s.undo_stack_ids() == ([], None)
    assert (s.state(), s.notifier(), s.can_undo(), s.can_redo(), s.has_database(), s.has_state()) == (
        None, None, False, False, False, False)
    with pytest.raises(OktraError) as raised:
        s.database()
    assert str(raised.value).endswith("Oktra.CommitStore" + no_database("checkDatabase"))
    s.undo()
    s.redo()
    assert s.undo_stack_ids() == ([], None)


@pytest.mark.parametrize("call,where", [
    (lambda s, m: s.dispatch_set("L", m.counter, m.counter.create_key(), 1), "dispatchSet"),
    (lambda s, m: s.dispatch_diff("L", m.counter, m.counter.create_key(), 1, recursive=True), "dispatchDiff"),
    (lambda s, m: s.dispatch_update("L", m.record, m.record.create_key(), field("title"), "t"), "dispatchUpdate"),
    (lambda s, m: s.dispatch_enable_commit(ValueCommitId.INVALID, True), "dispatchEnableCommit"),
    (lambda s, m: s.definitions(), "definitions"),
    (lambda s, m: s.mutable_state(), "mutableState"),
    (lambda s, m: s.reset(), "reset"),
    (lambda s, m: s.use_commit(ValueCommitId.INVALID), "useCommit"),
])
def test_operations_that_need_a_database_raise_without_one(model, store, recorder, call, where):
    with pytest.raises(OktraError) as raised:
        call(store, model)
    assert str(raised.value).endswith(no_database(where))
    assert recorder.heard == []


@pytest.mark.parametrize("args,kwargs,error,message", [
    (("x",), {}, ValueError, "require label and callable arguments."),
    ((), {"label": "x", "callable": len}, ValueError, "require label and callable arguments."),
    ((b"x", len), {}, TypeError, "the first argument must be a str, got bytes."),
    (("x", 42), {}, TypeError, "the second argument must be a callable, got int."),
])
def test_dispatch_checks_its_two_first_arguments(args, kwargs, error, message):
    with pytest.raises(error) as raised:
        CommitStore().dispatch(*args, **kwargs)
    assert str(raised.value) == message


def test_dispatch_without_state_raises_before_calling():
    called = []
    with pytest.raises(OktraError) as raised:
        CommitStore().dispatch("x", called.append)
    assert str(raised.value).endswith(no_state("mutableState")) and called == []


def test_dispatch_with_a_state_and_no_database_calls_then_fails_the_commit(model, cdb, recorder):
    s = CommitStore()
    s.set_notifier(CommitStoreNotifying.create(recorder))
    s.set_state(cdb.initial_state())
    called = []
    with pytest.raises(OktraError) as raised:
        s.dispatch("x", lambda am: called.append(am) or "result")
    assert str(raised.value).endswith(no_database("commitMutations"))
    assert len(called) == 1 and not s.can_undo() and recorder.heard == []


# ---- notifiers

@pytest.mark.parametrize("missing", NOTIFICATIONS)
def test_create_names_the_first_missing_method(missing):
    class Partial:
        pass
    for name in NOTIFICATIONS:
        if name != missing:
            setattr(Partial, "notify_" + name, 0)  # presence only: not called until notified
    with pytest.raises(TypeError) as raised:
        CommitStoreNotifying.create(Partial())
    assert str(raised.value) == f"the method notify_{missing} is not implemented by Partial."


def test_set_notifier_takes_only_a_notifier():
    with pytest.raises(TypeError):
        CommitStore().set_notifier(None)
    with pytest.raises(TypeError):
        CommitStore().set_notifier(Recorder())


@pytest.mark.parametrize("name", NOTIFICATIONS)
def test_each_notify_method_reaches_the_python_method(recorder, name):
    notifier = CommitStoreNotifying.create(recorder)
    s = CommitStore()
    s.set_notifier(notifier)
    args = (pyoktra.Error("M", "D", 3, "boom"),) if name == "dispatch_error" else ()
    getattr(notifier, "notify_" + name)(*args)
    getattr(s, "notify_" + name)(*args)
    assert [entry[0] for entry in recorder.heard] == [name, name]
    if args:
        received = recorder.heard[0][1]
        assert type(received) is pyoktra.Error and (received.code(), received.message()) == (3, "boom")
    assert type(s.notifier()) is CommitStoreNotifying


def test_a_method_replaced_after_create_is_the_one_called(recorder):
    notifier = CommitStoreNotifying.create(recorder)
    later = []
    recorder.notify_stop_live = lambda: later.append("new")
    notifier.notify_stop_live()
    assert later == ["new"] and recorder.heard == []


# ---- use, dispatch, undo and redo

@pytest.fixture
def opened(model, cdb, store, recorder):
    """A store using a database with one commit, its notifications heard."""
    key = model.counter.create_key()
    ms = pyoktra.CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.counter, key, 0)
    first = cdb.commit_mutations("first", ms)
    store.use(cdb)
    assert recorder.names() == ["database_did_open", "state_did_change"]
    assert store.state().commit_id() == first and store.undo_stack_ids() == ([], None)
    return key


def test_use_of_a_database_without_commit_only_opens(cdb, store, recorder):
    store.use(cdb)
    assert recorder.names() == ["database_did_open"]
    assert store.state().commit_id() == ValueCommitId.INVALID and store.undo_stack_ids() == ([], None)


def test_dispatch_undo_redo(model, store, recorder, opened):
    key = opened
    def add(am, a, b, x):
        am.set(model.counter, key, a + b + x)
        return ("sum", a + b + x)
    assert store.dispatch("add", add, 1, 2, x=3) == ("sum", 6)
    assert counter_of(model, store, key) == 6 and recorder.names() == ["state_did_change"]
    added = store.state().commit_id()
    assert header(store, added).label() == "add"

    store.undo()
    undone = store.state().commit_id()
    assert (header(store, undone).label(), header(store, undone).commit_type()) == ("Undo [add]", "Disable")
    assert counter_of(model, store, key) == 0 and (store.can_undo(), store.can_redo()) == (False, True)
    store.redo()
    redone = store.state().commit_id()
    assert (header(store, redone).label(), header(store, redone).commit_type()) == ("Redo [add]", "Disable")
    assert counter_of(model, store, key) == 6
    store.undo()
    again = store.state().commit_id()
    assert (header(store, again).label(), header(store, again).commit_type()) == ("Undo [add]", "Enable")
    assert counter_of(model, store, key) == 0
    assert recorder.names() == ["state_did_change"] * 3


def test_undo_stack_ids_follow_dispatches(model, cdb, store):
    store.use(cdb)
    key = model.counter.create_key()
    store.dispatch_set("one", model.counter, key, 1)
    first = store.state().commit_id()
    store.dispatch("two", lambda am: am.set(model.counter, key, 2))
    second = store.state().commit_id()
    assert store.undo_stack_ids() == ([first, second], 1)
    store.undo()
    assert store.undo_stack_ids() == ([first, second], 0)
    store.dispatch_update("three", model.record, model.record.create_key(), field("title"), "t")
    assert store.undo_stack_ids() == ([first, store.state().commit_id()], 1)


def test_undo_and_redo_with_nothing_to_do_change_nothing(store, recorder, opened):
    before = store.state().commit_id()
    store.undo()
    store.redo()
    assert store.state().commit_id() == before and recorder.heard == []


def test_a_raising_callable_commits_nothing(model, store, recorder, opened):
    before = store.state().commit_id()
    with pytest.raises(ZeroDivisionError):
        store.dispatch("bad", lambda am: am.set(model.counter, opened, 5) or 1 / 0)
    assert store.state().commit_id() == before and store.database().last_commit_id() == before
    assert not store.can_undo() and recorder.heard == []


def side_commit(model, store, key):
    """A commit on a branch of its own beside the current one."""
    cdb = store.database()
    ms = pyoktra.CommitMutableState(cdb.state(cdb.first_commit_id()))
    ms.attachment_mutating().set(model.counter, key, 9)
    return cdb.commit_mutations("side", ms)


@pytest.mark.parametrize("action,prefix,commit_type,branch", [
    ("enable_commit", "Enable of ", "Enable", False),
    ("disable_commit", "Disable of ", "Disable", False),
    ("merge_commit", "Merge of ", "Merge", True),
])
def test_commit_actions_label_with_the_target_and_leave_the_undo_stack(model, store, recorder, opened, action,
                                                                         prefix, commit_type, branch):
    store.dispatch_set("one", model.counter, opened, 1)
    target = side_commit(model, store, model.counter.create_key()) if branch else store.state().commit_id()
    stack = store.undo_stack_ids()
    recorder.heard.clear()
    getattr(store, action)(target)
    made = header(store, store.state().commit_id())
    assert (made.label(), made.commit_type()) == (prefix + target.encoded(), commit_type)
    assert len(target.encoded()) == 40 and store.undo_stack_ids() == stack
    assert recorder.names() == ["state_did_change"]


def test_dispatch_enable_commit_is_undoable(model, store, opened):
    store.dispatch_set("one", model.counter, opened, 1)
    target = store.state().commit_id()
    store.dispatch_enable_commit(target, False)
    assert header(store, store.state().commit_id()).label() == "Disable [one]"
    assert counter_of(model, store, opened) == 0
    store.undo()
    assert counter_of(model, store, opened) == 1


def test_reset_notifies_around_the_reset(model, store, recorder, opened):
    first = store.state().commit_id()
    store.dispatch_set("one", model.counter, opened, 1)
    recorder.heard.clear()
    store.reset()
    assert recorder.names() == ["database_will_reset", "database_did_reset", "state_did_change"]
    assert store.state().commit_id() == first and store.undo_stack_ids() == ([], None)


def test_the_open_and_close_notifications_clear_the_undo_stack(model, store, opened):
    store.dispatch_set("one", model.counter, opened, 1)
    store.notify_database_did_open()
    assert store.undo_stack_ids() == ([], None) and store.has_state()
    store.close()
    assert (store.has_database(), store.has_state()) == (False, False)


# ---- errors of the dispatchers

def test_dispatch_errors_go_to_the_notifier(model, cdb, store, recorder):
    store.set_database(cdb)
    assert store.dispatch_set("L", model.counter, model.counter.create_key(), 1) is None
    [(name, error)] = recorder.heard
    assert name == "dispatch_error" and type(error) is pyoktra.Error
    assert (error.component(), error.domain(), error.code(), error.message()) == (
        "Oktra.CommitStore", "CommitStoreErrors", 1, "No state specified [Oktra::CommitStore::mutableState].")


def test_dispatch_errors_without_notifier_reach_the_caller(model, cdb):
    s = CommitStore()
    s.set_database(cdb)
    with pytest.raises(OktraError) as raised:
        s.dispatch_set("L", model.counter, model.counter.create_key(), 1)
    assert str(raised.value).endswith(no_state("mutableState"))


def test_a_value_that_does_not_decode_leaves_the_store_untouched(model, store, recorder, opened):
    before = store.state().commit_id()
    with pytest.raises(OktraError, match="checkValue"):
        store.dispatch_set("L", model.counter, opened, "not a number")
    with pytest.raises(OktraError, match="dispatch_update"):
        store.dispatch_update("L", model.counter, opened, field("title"), "t")
    assert store.state().commit_id() == before and recorder.heard == []


# ---- a notifier that raises

class Failing(Recorder):
    def __init__(self, failing):
        super().__init__()
        self.failing = failing

    def __getattr__(self, name):
        record = super().__getattr__(name)
        def notify(*args):
            record(*args)
            if name[len("notify_"):] in self.failing:
                raise LookupError(name)
        return notify


def test_the_first_exception_of_a_notifier_is_raised_and_stops_its_calls(model, cdb):
    key = model.counter.create_key()
    ms = pyoktra.CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.counter, key, 4)
    first = cdb.commit_mutations("first", ms)
    notifier = Failing({"database_did_open", "state_did_change"})
    s = CommitStore()
    s.set_notifier(CommitStoreNotifying.create(notifier))
    with pytest.raises(LookupError, match="notify_database_did_open"):
        s.use(cdb)
    # The operation carried on; the second notification found the first exception kept.
    assert notifier.names() == ["database_did_open"] and s.state().commit_id() == first
    with pytest.raises(LookupError, match="notify_state_did_change"):
        s.dispatch("two", lambda am: am.set(model.counter, key, 5))
    assert counter_of(model, s, key) == 5 and s.can_undo()
    s.notifier().notify_stop_live()  # the store carries on with the next call
    assert notifier.names() == ["state_did_change", "stop_live"]


def test_a_method_deleted_after_create_raises_attribute_error(cdb):
    class Plain:
        pass
    for name in NOTIFICATIONS:
        setattr(Plain, "notify_" + name, lambda self, *args: None)
    obj = Plain()
    s = CommitStore()
    s.set_notifier(CommitStoreNotifying.create(obj))
    del Plain.notify_database_did_open
    with pytest.raises(AttributeError):
        s.use(cdb)
    assert s.has_database()


# ---- lifetime

def test_instance_wrappers_share_the_process_wide_store(cdb):
    one, two = CommitStore.instance(), CommitStore.instance()
    assert one is not two
    try:
        one.set_database(cdb)
        assert two.has_database() and not CommitStore().has_database()
    finally:
        one.close()
    assert not two.has_database()


def test_a_notifier_holding_its_store_is_collected():
    recorder = Recorder()
    recorder.store = CommitStore()
    recorder.store.set_notifier(CommitStoreNotifying.create(recorder))
    recorder.notifier = CommitStoreNotifying.create(recorder)
    gone = weakref.ref(recorder)
    del recorder
    gc.collect()
    assert gone() is None


def test_a_python_notifier_on_the_instance_at_exit(tmp_path):
    script = textwrap.dedent("""
        import pyoktra
        class Notifier:
            def __getattr__(self, name):
                return lambda *args: print(name)
        store = pyoktra.CommitStore.instance()
        store.set_notifier(pyoktra.CommitStoreNotifying.create(Notifier()))
        store.use(pyoktra.CommitDatabase.create_in_memory())
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    assert (done.returncode, done.stdout, done.stderr) == (0, "notify_database_did_open\n", "")


# ---- realistic use against a plain model

def test_random_dispatches_match_a_plain_model(model, tmp_path):
    rng = random.Random(1701)
    path = tmp_path / "store.db"
    cdb = database(model, path)
    store = CommitStore()
    store.use(cdb)
    counters = [model.counter.create_key() for _ in range(4)]
    records = [model.record.create_key() for _ in range(3)]
    history, position = [({}, {})], 0  # (counters, records: key -> (title, [(uuid, item)]))

    def copy(snapshot):
        values, docs = snapshot
        return dict(values), {k: (title, list(items)) for k, (title, items) in docs.items()}

    def insert(am, key, uuid, item):
        am.insert_in_xarray(model.record, key, field("items"), END, uuid, item)

    def remove(am, key, uuid):
        am.remove_in_xarray(model.record, key, field("items"), uuid)

    for step in range(200):
        choice = rng.random()
        if choice < 0.15 and position > 0:
            store.undo()
            position -= 1
            continue
        if choice < 0.25 and position + 1 < len(history):
            store.redo()
            position += 1
            continue
        values, docs = copy(history[position])
        key = rng.choice(records)
        operation = rng.choice(["set", "update", "insert", "remove"])
        if operation == "set":
            counter = rng.choice(counters)
            values[counter] = rng.randrange(-1000, 1000)
            store.dispatch_set(f"set {step}", model.counter, counter, values[counter])
        elif operation == "update" or key not in docs:
            title = f"title {step}"
            if key in docs:
                store.dispatch_update(f"update {step}", model.record, key, field("title"), title)
                docs[key] = (title, docs[key][1])
            else:
                store.dispatch_set(f"new {step}", model.record, key, {"title": title})
                docs[key] = (title, [])
        elif operation == "insert":
            uuid = ValueUUId.create()
            store.dispatch(f"insert {step}", insert, key, uuid, f"item {step}")
            docs[key][1].append((str(uuid), f"item {step}"))
        elif docs[key][1]:
            index = rng.randrange(len(docs[key][1]))
            uuid, _ = docs[key][1].pop(index)
            store.dispatch(f"remove {step}", remove, key, ValueUUId(uuid))
        else:
            continue
        history[position + 1:] = [(values, docs)]
        position += 1

    def seen(s):
        getter = s.attachment_getting()
        values = {k: getter.get(model.counter, k).unwrap() for k in counters if getter.get(model.counter, k)}
        docs = {}
        for k in records:
            found = getter.get(model.record, k)
            if found:
                dumped = pyoktra.Value.dumps(found)
                positions, _, items = dumped["items"]
                docs[k] = (dumped["title"], [(p, items[p]) for p in positions if p in items])
        return values, docs

    assert seen(store) == history[position]
    expected = history[position]
    cdb.close()
    reopened = CommitStore()
    reopened.use(pyoktra.CommitDatabase.open(str(path)))
    assert seen(reopened) == expected


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


@skip_memory_growth
def test_undoing_and_redoing_a_long_history_stays_flat_in_memory(model, cdb):
    """Each undo or redo used to walk the whole history and keep that walk: about 160 bytes per
    commit of the history for every step (2 000 commits undone and redone took 1.2 GB). Now
    what the steps keep is bounded (the states' held runs, the caches' budgets), whatever the
    length of the history; the documents come back as they were. The state is read after every
    step, as an application that shows its data does: what the reads keep stays bounded too, and
    each read answers the counter of its position."""
    commits, bound = 2500, 160 << 20
    key = model.counter.create_key()
    store = CommitStore()
    store.use(cdb)
    store.dispatch_set("first", model.counter, key, -1)
    for i in range(commits):
        store.dispatch_set("step", model.counter, key, i)
    gc.collect()
    before = resident_bytes()
    for name, step in (("undo", store.undo), ("redo", store.redo)):
        for i in range(commits):
            step()
            assert counter_of(model, store, key) == (commits - 2 - i if name == "undo" else i)
            if i % 250 == 0:  # fails early, before the growth takes the machine's memory
                grown = resident_bytes() - before
                assert grown < bound, f"{name} {i}: {grown >> 20} MiB more"
        grown = resident_bytes() - before
        assert grown < bound, f"after every {name}: {grown >> 20} MiB more"
        expected = -1 if name == "undo" else commits - 1
        assert counter_of(model, store, key) == expected
        assert store.can_undo() and store.can_redo() == (name == "undo")
