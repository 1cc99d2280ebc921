"""A commit store's state is exactly the state a fresh evaluation gives, whatever moved it there:
dispatches of every kind, undo and redo, disables and enables of any commit (on branches not
merged yet, and undo, redo, disable and enable commits among them), merges and head reductions of
branches that a second writer grows on the same file. After every step the store's state reads as
the state of the same commit in a database opened read-only on the file: the same presence,
document and keys of every key, and the same evaluated actions with the same flags. Over the file
itself and once through a server on a local socket.

The reported case comes first, as named steps: the store disables a commit A of another branch
(the Disable commit D does not hold A in its history), merges A's branch, then enables D. The walk
from there meets A on the merged branch before D, so D's decision about A comes too late and A
counts."""

import random
import time

import pytest

import pyoktra
from commit_model import Model, commit, database, field, key_path
from pyoktra import CommitDatabase, CommitStore, ValueUUId
from test_commit_server import Served

END = pyoktra.ValueXArray.END


@pytest.fixture(scope="module")
def model():
    return Model()



class Opened:
    """The store's database and the second writer's, over the file itself or through a server
    on a local socket; the file is what the fresh databases open."""

    def __init__(self, model, path, folder=None):
        self.path = str(path)
        database(model, path).close()
        self.served = None
        if folder is None:
            self.store_db, self.writer = CommitDatabase.open(self.path), CommitDatabase.open(self.path)
        else:
            self.served = Served(path, folder)
            self.store_db, self.writer = self.served.accept(), self.served.accept()

    def fresh(self, commit_id, documents, attachments):
        """The view of the commit's state in a database opened read-only on the file, without
        caches; read before the database closes, as a state may read its history through it."""
        cdb = CommitDatabase.open(self.path, readonly=True)
        try:
            return view(cdb.state(commit_id), documents, attachments)
        finally:
            cdb.close()

    def close(self):
        self.store_db.close()
        self.writer.close()
        if self.served is not None:
            self.served.finish()


@pytest.fixture(params=["file", "server"])
def opened(request, model, tmp_path, folder):
    made = Opened(model, tmp_path / "undo.okc", folder if request.param == "server" else None)
    yield made
    made.close()


def view(state, documents, attachments):
    """What the comparison looks at: the actions with their flags, then presence and document of
    every key, then the keys of every attachment."""
    getting = state.attachment_getting()
    actions = [(str(action.header().commit_id()), action.enabled()) for action in state.eval_actions()]
    read = []
    for attachment, key in documents:
        got = getting.get(attachment, key)
        read.append((str(key), getting.has(attachment, key), pyoktra.Value.dumps(got) if got else None))
    keys = [sorted(str(key) for key in getting.keys(attachment)) for attachment in attachments]
    return actions, read, keys


def await_next_millisecond():
    """The next commit is then alone in the newest millisecond: the file's last commit, where head
    reduction starts (it must be a head)."""
    time.sleep(0.002)


# ---- the reported case

@pytest.mark.parametrize("again", ["dispatch_enable_commit", "enable_commit"])
@pytest.mark.parametrize("merge", ["merge_commit", "reduce_heads"])
def test_a_disable_of_a_branch_commit_enabled_after_its_merge_comes_too_late(model, opened, merge, again):
    store = CommitStore()
    store.use(opened.store_db)
    base_key, a_key, a_counter = (model.record.create_key(), model.record.create_key(),
                                  model.counter.create_key())
    documents = [(model.record, base_key), (model.record, a_key), (model.counter, a_counter)]
    attachments = [model.record, model.counter]

    def agrees(step):
        at = store.state().commit_id()
        assert view(store.state(), documents, attachments) == opened.fresh(at, documents, attachments), step

    store.dispatch_set("base", model.record, base_key, {"title": "base"})
    base = store.state().commit_id()
    agrees("base")
    a = commit(opened.writer, base, lambda am: (am.set(model.record, a_key, {"title": "A", "tags": {7}}),
                                                am.set(model.counter, a_counter, 4)), "A")
    await_next_millisecond()
    if again == "enable_commit":
        store.disable_commit(a)
    else:
        store.dispatch_enable_commit(a, False)
    d = store.state().commit_id()
    agrees("A disabled by the store")
    assert not store.attachment_getting().has(model.record, a_key)

    if merge == "reduce_heads":
        store.reduce_heads()
    else:
        store.merge_commit(a)
    merged = opened.store_db.commit_header(store.state().commit_id())
    assert (merged.commit_type(), merged.parent_commit_id(), merged.target_commit_id()) == ("Merge", d, a)
    agrees("A's branch merged")

    if again == "enable_commit":
        store.enable_commit(d)
    else:
        store.dispatch_enable_commit(d, True)
    agrees("D enabled")
    getting = store.attachment_getting()
    assert getting.has(model.record, a_key) and a_key in list(getting.keys(model.record))
    assert pyoktra.Value.dumps(getting.get(model.record, a_key))["title"] == "A"
    assert getting.get(model.counter, a_counter).unwrap() == 4
    assert [(action.header().commit_id(), action.enabled()) for action in store.state().eval_actions()] == [
        (a, True), (base, True)]

    store.undo()
    agrees("undo")
    store.redo()
    agrees("redo")


# ---- inserts at a position the record lists already
# Such an insert fails at every replay, while its update applies unless the position is disabled:
# turning its commit over changes neither the listing of the position nor its flag. Every step is
# checked, which reads every document: the state before the next step has been read, as by an
# application that shows it.

CONTESTED = ValueUUId("6d1f0a3e-92b4-4c57-8e1a-0b7c3d5e9f21")


def inserts(model, key, value):
    return lambda am: am.insert_in_xarray(model.record, key, field("items"), END, CONTESTED, value)


def store_inserts(run, value, step):
    run.store.dispatch(step, inserts(run.model, run.records[0], value))
    run.agrees(step)
    return run.at()


def undo_the_second_insert(run):
    store_inserts(run, "x", "C1 inserts")
    store_inserts(run, "y", "C2 inserts again")
    run.store.undo()
    run.agrees("C2 undone")


def redo_an_insert_at_a_position_its_first_insert_s_disable_disabled(run):
    c0 = store_inserts(run, "x", "C0 inserts")
    run.store.disable_commit(c0)
    run.agrees("C0 disabled")
    run.store.dispatch_update("title", run.model.record, run.records[0], field("title"), "t")
    run.agrees("title updated")
    store_inserts(run, "y", "U inserts again")
    run.store.undo()
    run.agrees("U undone")
    run.store.redo()
    run.agrees("U redone")


def disable_the_branch_s_insert_after_the_merge(run):
    base = run.at()
    store_inserts(run, "x", "A inserts")
    b = commit(run.opened.writer, base, inserts(run.model, run.records[0], "y"), "B inserts on a branch")
    run.store.merge_commit(b)
    run.agrees("B's branch merged")
    run.store.disable_commit(b)
    run.agrees("B disabled")


@pytest.mark.parametrize("steps,shown", [
    pytest.param(undo_the_second_insert, "x", id="undo"),
    pytest.param(redo_an_insert_at_a_position_its_first_insert_s_disable_disabled, "disabled", id="redo"),
    pytest.param(disable_the_branch_s_insert_after_the_merge, "x", id="merge-disable"),
])
def test_a_step_over_an_insert_at_a_position_listed_already(model, opened, steps, shown):
    run = Steps(model, opened, 0)
    run.store.dispatch_set("base", model.record, run.records[0], {"title": "base"})
    run.agrees("base")
    steps(run)
    positions, disabled, values = pyoktra.Value.dumps(run.store.attachment_getting().get(model.record,
                                                                                          run.records[0]))["items"]
    position = str(CONTESTED)
    assert position in positions
    assert ("disabled" if position in disabled else values.get(position)) == shown


# ---- random steps

WORDS = ["a", "b", "c", "d"]


class Steps:
    """Random steps of a store over `opened.store_db` beside a second writer; every commit made so
    far in `commits` (oldest first), its type in `types`, the writer's branches in `tips`.

    With `relisting`, a third of the path operations are xarray inserts (and half the dispatches a
    commit of one insert), one in four of them at a position the record lists already (disabled or
    not), as an application that puts elements by stable ids through inserts, or an edit applied
    twice, does."""

    def __init__(self, model, opened, seed, relisting=False, linear=False):
        self.model, self.opened, self.rng, self.relisting = model, opened, random.Random(seed), relisting
        # With `linear`, no branch, merge or head reduction: one line of commits.
        self.linear = linear
        self.store = CommitStore()
        self.store.use(opened.store_db)
        self.records = [model.record.create_key() for _ in range(3)]
        self.counters = [model.counter.create_key() for _ in range(2)]
        self.documents = [(model.record, k) for k in self.records] + [(model.counter, k) for k in self.counters]
        self.commits, self.types, self.tips, self.positions = [], {}, [], [END]
        # The store's decisions about commits its history did not hold: a merge may bring the
        # target in before them in the walk.
        self.foreign = []
        self.run, self.forward, self.serial = 0, False, 0

    def label(self):
        self.serial += 1
        return f"step {self.serial}"

    def at(self):
        return self.store.state().commit_id()

    def made(self, commit_id):
        if commit_id not in self.types:
            self.types[commit_id] = self.opened.store_db.commit_header(commit_id).commit_type()
            self.commits.append(commit_id)
        return commit_id

    def any_commit(self):
        """Any commit made so far; a quarter of the time each: one of the newest (undo, redo and
        decision commits among them), one the store's history does not hold yet (on a branch not
        merged, which a later merge brings in under the store's decision about it), one of the
        newest disable and enable commits or of those the store made about a commit its history
        did not hold (whose decision another asserts again), or any."""
        kind = self.rng.randrange(4)
        if kind == 0:
            return self.rng.choice(self.commits[-8:])
        if kind == 1:
            cdb, at = self.opened.store_db, self.at()
            outside = [c for c in self.commits if not cdb.is_ancestor(c, at)]
            if outside:
                return self.rng.choice(outside)
        if kind == 2:
            decisions = [c for c in self.commits if self.types[c] in ("Disable", "Enable")][-8:]
            if self.foreign and self.rng.randrange(2):
                decisions = self.foreign[-8:]
            if decisions:
                return self.rng.choice(decisions)
        return self.rng.choice(self.commits)

    def step(self):
        """One step, named for the messages; undos and redos come in runs, a step each."""
        if not self.commits:
            return self.dispatch()
        if self.run:
            self.run -= 1
            return self.undo_or_redo()
        roll = self.rng.randrange(100)
        if roll < 20:
            return self.dispatch()
        if roll < 36:
            self.run = self.rng.randrange(10) if self.rng.randrange(4) == 0 else self.rng.randrange(3)
            self.forward = roll >= 29
            return self.undo_or_redo()
        if roll < 57:
            target = self.any_commit()
            # Mostly enabling a decision commit: that asserts its decision again.
            decision = self.types[target] in ("Disable", "Enable")
            enabled = self.rng.randrange(4 if decision else 2) != 0
            foreign = not self.opened.store_db.is_ancestor(target, self.at())
            if roll < 50:
                self.store.dispatch_enable_commit(target, enabled)
            else:
                (self.store.enable_commit if enabled else self.store.disable_commit)(target)
            made = self.made(self.at())
            if foreign:
                self.foreign.append(made)
            return f"{'enable' if enabled else 'disable'} {self.types[target]} {str(target)[:8]}"
        if self.linear and roll < 92:
            return self.dispatch()
        if roll < 72:
            return self.branch()
        if roll < 86:
            return self.merge()
        if roll < 92:
            return self.reduce()
        return self.dispatch()

    def undo_or_redo(self):
        (self.store.redo if self.forward else self.store.undo)()
        self.made(self.at())
        return "redo" if self.forward else "undo"

    def position(self):
        """An xarray position inserted before (maybe by a commit undone or disabled since), or the
        end."""
        return self.rng.choice(self.positions[-6:] if self.rng.randrange(2) else self.positions)

    def record_value(self):
        r = self.rng
        return {"title": r.choice(WORDS), "tags": {r.randrange(5) for _ in range(r.randrange(3))},
                "scores": {r.choice(WORDS): r.randrange(9) for _ in range(r.randrange(3))}}

    def insert(self, am, key):
        """An xarray insert into the record at `key`; when relisting, one in four at a position the
        record lists."""
        m, r = self.model, self.rng
        before = self.position()
        position = None
        if self.relisting and r.randrange(4) == 0 and am.has(m.record, key):
            # The end marker stays last.
            listed = am.get(m.record, key).unwrap()["items"].positions()[:-1]
            position = r.choice(listed) if listed else None
        position = position or ValueUUId.create()
        am.insert_in_xarray(m.record, key, field("items"), ValueUUId(before), position, r.choice(WORDS))
        self.positions.append(str(position))

    def mutate(self, am, key):
        """One path operation on the record at `key` (made first when missing)."""
        m, r = self.model, self.rng
        if not am.has(m.record, key):
            am.set(m.record, key, self.record_value())
        kind = "xinsert" if self.relisting and r.randrange(3) == 0 else r.choice(
            ["tags+", "tags-", "scores+", "scores-", "scores~", "xinsert", "xinsert", "xupdate", "xremove"])
        if kind == "tags+":
            am.union_in_set(m.record, key, field("tags"), {r.randrange(5), r.randrange(5)})
        elif kind == "tags-":
            am.subtract_in_set(m.record, key, field("tags"), {r.randrange(5)})
        elif kind == "scores+":
            am.union_in_map(m.record, key, field("scores"), {r.choice(WORDS): r.randrange(9)})
        elif kind == "scores-":
            am.subtract_in_map(m.record, key, field("scores"), {r.choice(WORDS)})
        elif kind == "scores~":
            am.update_in_map(m.record, key, field("scores"), {r.choice(WORDS): r.randrange(9)})
        elif kind == "xinsert":
            self.insert(am, key)
        else:
            where = self.position()
            try:
                if kind == "xupdate":
                    am.update_in_xarray(m.record, key, field("items"), ValueUUId(where), r.choice(WORDS))
                else:
                    am.remove_in_xarray(m.record, key, field("items"), ValueUUId(where))
            except pyoktra.OktraError:
                pass  # a position the document does not list: nothing recorded
        return kind

    def dispatch(self):
        """Every dispatch of the store: a whole value, a field update (a whole set or map, a map
        entry), a diff, or path operations through a callable."""
        m, r, store = self.model, self.rng, self.store
        if self.relisting and r.randrange(2) == 0:
            key = r.choice(self.records)
            store.dispatch(self.label(), lambda am: self.insert(am, key))
            self.made(self.at())
            return "dispatch xinsert"
        attachment, key = r.choice(self.documents)
        getting = store.attachment_getting()
        kind = r.choice(["set", "update", "diff", "mutate", "mutate"] if attachment is m.record else ["set", "diff"])
        if kind == "update" and not getting.has(attachment, key):
            kind = "set"
        value = self.record_value() if attachment is m.record else r.randrange(-9, 9)
        if kind == "set":
            store.dispatch_set(self.label(), attachment, key, value)
        elif kind == "update":
            path, new = r.choice([(field("title"), r.choice(WORDS)),
                                  (field("tags"), {r.randrange(5)}),
                                  (field("scores"), {r.choice(WORDS): r.randrange(9)}),
                                  (key_path("scores", r.choice(WORDS)), r.randrange(9))])
            store.dispatch_update(self.label(), attachment, key, path, new)
        elif kind == "diff":
            store.dispatch_diff(self.label(), attachment, key, value, recursive=bool(r.randrange(2)))
        else:
            kinds = []
            count = r.randrange(1, 3)
            store.dispatch(self.label(), lambda am: kinds.extend(self.mutate(am, key) for _ in range(count)))
            kind = "+".join(kinds)
        self.made(self.at())
        return f"dispatch {kind}"

    def writer_commit(self, parent):
        key = self.rng.choice(self.records)
        return self.made(commit(self.opened.writer, parent, lambda am: self.mutate(am, key), self.label()))

    def branch(self):
        """The second writer: a branch from any commit (merged by the store at once, now and then),
        a commit on a branch, or a decision about any commit on a branch."""
        r, writer = self.rng, self.opened.writer
        roll = r.randrange(10)
        if not self.tips or (roll < 4 and len(self.tips) < 4):
            self.tips.append(self.writer_commit(self.any_commit()))
            if r.randrange(3) == 0 and self.opened.store_db.is_mergeable(self.at(), self.tips[-1]):
                self.store.merge_commit(self.tips[-1])
                self.made(self.at())
                return "branch merged at once"
            return "branch"
        tip = r.randrange(len(self.tips))
        if roll < 7:
            self.tips[tip] = self.writer_commit(self.tips[tip])
            return "branch commit"
        target = self.any_commit()
        decide = writer.enable_commit if roll == 9 else writer.disable_commit
        self.tips[tip] = self.made(decide(self.label(), self.tips[tip], target))
        return f"branch decides about {str(target)[:8]}"

    def merge(self):
        """A branch, by the store: one made lately or long ago, merged before or not."""
        at, cdb = self.at(), self.opened.store_db
        mergeable = [tip for tip in self.tips if cdb.is_mergeable(at, tip)]
        if not mergeable:
            return self.branch()
        self.store.merge_commit(self.rng.choice(mergeable))
        self.made(self.at())
        return "merge_commit"

    def reduce(self):
        """Every head into one, from the last commit: the store's or the writer's."""
        await_next_millisecond()
        if not self.tips or self.rng.randrange(2):
            self.dispatch()
        else:
            tip = self.rng.randrange(len(self.tips))
            self.tips[tip] = self.writer_commit(self.tips[tip])
        before = set(self.opened.store_db.commit_ids())
        self.store.reduce_heads()
        for made in sorted(set(self.opened.store_db.commit_ids()) - before, key=str):
            self.made(made)
        self.made(self.at())
        return "reduce_heads"

    def agrees(self, step):
        at = self.at()
        attachments = [self.model.record, self.model.counter]
        got = view(self.store.state(), self.documents, attachments)
        assert got == self.opened.fresh(at, self.documents, attachments), f"after {step} at {at}"


@pytest.mark.parametrize("seed,steps", [(1, 150), (2, 150), (3, 150), (4, 150), (5, 220)])
def test_random_store_steps_read_as_a_fresh_database(model, tmp_path, seed, steps):
    opened = Opened(model, tmp_path / "steps.okc")
    try:
        run = Steps(model, opened, seed)
        for i in range(steps):
            run.agrees(f"{i}: {run.step()}")
    finally:
        opened.close()


def test_random_store_steps_through_a_server_read_as_a_fresh_database(model, tmp_path, folder):
    opened = Opened(model, tmp_path / "served.okc", folder)
    try:
        run = Steps(model, opened, 8)
        for i in range(200):
            run.agrees(f"{i}: {run.step()}")
    finally:
        opened.close()


@pytest.mark.parametrize("seed", [1, 4, 5, 9])
def test_random_store_steps_inserting_at_listed_positions_read_as_a_fresh_database(model, tmp_path, seed):
    opened = Opened(model, tmp_path / "relisting.okc")
    try:
        run = Steps(model, opened, seed, relisting=True)
        for i in range(250):
            run.agrees(f"{i}: {run.step()}")
    finally:
        opened.close()


def test_a_long_line_opened_afresh_reads_as_the_store_read_it(model, tmp_path):
    """A database that evaluates a line of more than a thousand commits from its first replays its
    documents on the way and keeps those whose commits kept their flags: what it keeps must read
    as the store's own steps did, undos, disables and inserts at listed positions among them."""
    opened = Opened(model, tmp_path / "long.okc")
    try:
        run = Steps(model, opened, 11, relisting=True, linear=True)
        for i in range(1400):
            step = run.step()
            if i % 350 == 349 or i >= 1395:
                run.agrees(f"{i}: {step}")
        assert len(run.commits) > 1100
    finally:
        opened.close()
