"""Random histories against a plain-Python replay: mutations commits of every path operation,
disable and enable commits of earlier commits and merges of two branches, then every commit's
state compared with what a small model of the evaluation gives, once as made and again after
the file is closed and opened.

The model follows the published rules: the walk from a commit through parents and merge
targets (a merged branch before the parent line), the first decision met about a commit wins,
the newest enabled whole-document set starts a document, every later commit's opcodes are
replayed on it (a disabled commit's xarray inserts only, as disabled positions), and an opcode
that does not fit the document is passed over."""

import copy
import random
import uuid

import pytest

import pyoktra
from commit_model import Model, database, field, key_path
from pyoktra import CommitDatabase, CommitMutableState, ValueUUId

END = "00000000-0000-0000-0000-000000000000"
EDITS = 300
WORDS = ["a", "b", "c", "d"]
# The edits of a document that exists, the xarray ones weighted up: their replay over disabled
# commits is where the rules are finest.
KINDS = ["set", "title", "score", "tags+", "tags-", "scores+", "scores~", "scores-"] + ["xinsert"] * 4 + [
    "xupdate"] * 3 + ["xremove"]


# ---- the model's documents and their opcodes

class Record:
    """A record as the model holds it; its xarray is the position list (the end marker last),
    the disabled positions and the values by position."""

    def __init__(self, title="", tags=(), scores=None):
        self.title, self.tags, self.scores = title, set(tags), dict(scores or {})
        self.positions, self.disabled, self.values = [END], set(), {}

    def insert(self, before, position):
        if before not in self.positions or position in self.positions:
            return False
        self.positions.insert(self.positions.index(before), position)
        return True

    def listed(self, position):
        return position != END and position in self.positions

    def dumped(self):
        return {"title": self.title, "tags": self.tags, "scores": self.scores,
                "items": (self.positions, self.disabled, self.values)}


def apply(document, opcode, enabled):
    """The document after one opcode; a disabled commit replays only its xarray inserts."""
    kind, *arguments = opcode
    if kind == "set":
        return copy.deepcopy(arguments[0]) if enabled else document
    if document is None or (not enabled and kind != "xinsert"):
        return document
    d = document
    if kind == "title":
        d.title = arguments[0]
    elif kind == "score":
        d.scores[arguments[0]] = arguments[1]
    elif kind == "tags+":
        d.tags |= arguments[0]
    elif kind == "tags-":
        d.tags -= arguments[0]
    elif kind == "scores+":
        d.scores.update(arguments[0])
    elif kind == "scores~":
        d.scores.update({k: v for k, v in arguments[0].items() if k in d.scores})
    elif kind == "scores-":
        for k in arguments[0]:
            d.scores.pop(k, None)
    elif kind == "xinsert":
        before, position = arguments
        if d.insert(before, position) and not enabled:
            d.disabled.add(position)
    elif kind == "xupdate":
        position, value = arguments
        if position not in d.disabled and d.listed(position):
            d.values[position] = value
    elif kind == "xremove":
        if d.listed(arguments[0]):
            d.values.pop(arguments[0], None)
    return d


# ---- the model's commits and their evaluation

def hex_of(commit_id):
    """The model's name of a commit: its 40 hex digits, None for the invalid id."""
    return None if commit_id is None else str(commit_id)


class History:
    def __init__(self):
        self.commits = {}  # hex id -> (kind, parent, target, label, {key index: [opcode]})

    def add(self, commit_id, kind, parent, target, label, opcodes=None):
        self.commits[hex_of(commit_id)] = (kind, hex_of(parent), hex_of(target), label, opcodes or {})

    def join_edges(self, start):
        edges, visited, stack = set(), {None}, [start]
        while stack:
            current = stack.pop()
            if current in visited:
                continue
            visited.add(current)
            kind, parent, target, _, _ = self.commits[current]
            if kind == "Merge":
                (edges.add((current, target)) if target in visited else stack.append(target))
            (edges.add((current, parent)) if parent in visited else stack.append(parent))
        return edges

    def actions(self, start):
        """[(enabled, hex id)] of the mutations commits, newest first."""
        start = hex_of(start)
        if start is None:
            return []
        edges = self.join_edges(start)
        stack, walked, decisions, actions = [(start, True)], set(), {}, []
        while stack:
            current, inherited = stack.pop()
            if current in walked:
                continue
            walked.add(current)
            kind, parent, target, _, _ = self.commits[current]
            if (current, parent) not in edges:
                stack.append((parent, inherited))
            effective = decisions.get(current, inherited)
            if kind == "Mutations":
                actions.append((effective, current))
            elif kind in ("Disable", "Enable") and effective:
                decisions.setdefault(target, kind == "Enable")
            elif kind == "Merge" and (current, target) not in edges:
                stack.append((target, effective))
        return actions

    def opcodes(self, commit_id, key):
        return self.commits[commit_id][4].get(key, [])

    def document(self, actions, key):
        sets = [i for i, (enabled, c) in enumerate(actions)
                if enabled and any(op[0] == "set" for op in self.opcodes(c, key))]
        if not sets:
            return None
        document = None
        for enabled, c in reversed(actions[:sets[0] + 1]):
            for opcode in self.opcodes(c, key):
                document = apply(document, opcode, enabled)
        return document

    def ancestor(self, commit_id, depth):
        """The commit `depth` parents up from `commit_id` (a ValueCommitId), or None."""
        for _ in range(depth):
            commit_id = self.commits[hex_of(commit_id)][1]
            if commit_id is None:
                return None
            commit_id = pyoktra.ValueCommitId(commit_id)
        return commit_id

    def is_ancestor(self, commit_id, descendant):
        commit_id, stack, seen = hex_of(commit_id), [hex_of(descendant)], set()
        while stack:
            current = stack.pop()
            if current == commit_id:
                return True
            if current is None or current in seen:
                continue
            seen.add(current)
            kind, parent, target, _, _ = self.commits[current]
            stack.append(parent)
            if kind == "Merge":
                stack.append(target)
        return False


# ---- random edits through the mutating face, mirrored in the model

class Editor:
    def __init__(self, rng, model, keys):
        self.rng, self.model, self.keys = rng, model, keys
        self.positions = [END]  # every position made so far, for stale choices too
        self.inserted = {}  # key -> the newest position inserted into its document

    def uuid(self):
        return str(uuid.UUID(int=self.rng.getrandbits(128), version=4))

    def words(self, low=1):
        return set(self.rng.sample(WORDS, self.rng.randint(low, 3)))

    def record(self):
        rng = self.rng
        return Record(rng.choice(WORDS), rng.sample(range(6), rng.randint(0, 3)),
                      {w: rng.randint(0, 9) for w in self.words(0)})

    def edit(self, am, current, key):
        """Records one random edit of the document `current` (the model's, or None) under `key`
        and returns its opcodes."""
        rng, record = self.rng, self.model.record
        # Mostly a place of the document: the newest position inserted into it, one it lists or its
        # end; else a position it may not hold.
        roll, places = rng.random(), (current.positions if current else [END])
        newest = self.inserted.get(key, END)
        position = newest if roll < 0.5 else rng.choice(places if roll < 0.9 else self.positions[-4:])
        kind = rng.choice(KINDS) if current is not None else rng.choice(["set", "set", "title"])
        if kind == "set":
            document = self.record()
            am.set(record, key, {"title": document.title, "tags": document.tags, "scores": document.scores})
            return [("set", document)]
        if kind == "title":
            title = rng.choice(WORDS) * 2
            am.update(record, key, field("title"), title)
            return [("title", title)]
        if kind == "score":
            name, number = rng.choice(WORDS), rng.randint(10, 19)
            am.update(record, key, key_path("scores", name), number)
            return [("score", name, number)]
        if kind in ("tags+", "tags-"):
            tags = set(rng.sample(range(6), rng.randint(1, 3)))
            (am.union_in_set if kind == "tags+" else am.subtract_in_set)(record, key, field("tags"), tags)
            return [(kind, tags)]
        if kind in ("scores+", "scores~"):
            scores = {w: rng.randint(20, 29) for w in self.words()}
            (am.union_in_map if kind == "scores+" else am.update_in_map)(record, key, field("scores"), scores)
            return [(kind, scores)]
        if kind == "scores-":
            names = self.words()
            am.subtract_in_map(record, key, field("scores"), names)
            return [(kind, names)]
        if kind == "xinsert":
            new, value = self.uuid(), rng.choice(WORDS)
            self.positions.append(new)
            self.inserted[key] = new
            am.insert_in_xarray(record, key, field("items"), ValueUUId(position), ValueUUId(new), value)
            return [("xinsert", position, new), ("xupdate", new, value)]
        if kind == "xupdate":
            value = rng.choice(WORDS).upper()
            am.update_in_xarray(record, key, field("items"), ValueUUId(position), value)
            return [("xupdate", position, value)]
        am.remove_in_xarray(record, key, field("items"), ValueUUId(position))
        return [("xremove", position)]


def dumped(optional):
    document = pyoktra.Value.dumps(optional)
    if document is None:
        return None
    positions, disabled, values = document["items"]
    return {"title": document["title"], "tags": document["tags"], "scores": document["scores"],
            "items": (positions, set(disabled), values)}


def build(cdb, model, keys, rng, history):
    editor = Editor(rng, model, keys)
    labels = {}  # commit id -> label: heads are chosen by label, ids hold the commit times

    def heads():
        return sorted(cdb.head_commit_ids(), key=lambda c: labels[c])

    for step in range(EDITS):
        label = f"c{step}"
        roll = rng.random()
        if history.commits and roll < 0.2:
            # Mostly a near ancestor of the parent, where a decision changes documents; else any.
            parent = rng.choice(heads())
            target = history.ancestor(parent, rng.randint(0, 3))
            if target is None or rng.random() < 0.3:
                target = rng.choice(sorted(labels, key=labels.get))
            kind = "Disable" if roll < 0.13 else "Enable"
            made = (cdb.disable_commit if kind == "Disable" else cdb.enable_commit)(label, parent, target)
            history.add(made, kind, parent, target, label)
            labels[made] = label
            continue
        if roll < 0.3 and len(cdb.head_commit_ids()) > 1:
            parent, target = rng.sample(heads(), 2)
            mergeable = not history.is_ancestor(parent, target) and not history.is_ancestor(target, parent)
            assert cdb.is_mergeable(parent, target) == mergeable
            if mergeable:
                made = cdb.merge_commit(label, parent, target)
                history.add(made, "Merge", parent, target, label)
                labels[made] = label
                continue
        parent = None
        if history.commits:
            parent = rng.choice(heads()) if roll < 0.9 else rng.choice(sorted(labels, key=labels.get))
        base = cdb.state(parent) if parent is not None else cdb.initial_state()
        ms = CommitMutableState(base)
        am = ms.attachment_mutating()
        actions = history.actions(parent)
        opcodes = {}
        for _ in range(rng.randint(1, 3)):
            index = rng.randrange(len(keys))
            document = history.document(actions, index)
            for opcode in opcodes.get(index, []):
                document = apply(document, opcode, True)
            opcodes.setdefault(index, []).extend(editor.edit(am, document, keys[index]))
        # The mutable state reads its base with its pending mutations replayed.
        for index, pending in opcodes.items():
            document = history.document(actions, index)
            for opcode in pending:
                document = apply(document, opcode, True)
            assert dumped(am.get(model.record, keys[index])) == (document and document.dumped())
        made = cdb.commit_mutations(label, ms)
        history.add(made, "Mutations", parent, None, label, opcodes)
        labels[made] = label
    return labels


def check(cdb, model, keys, history, order):
    for commit_id in order:
        state = cdb.state(commit_id)
        actions = history.actions(commit_id)
        assert [(a.enabled(), hex_of(a.header().commit_id())) for a in state.eval_actions()] == actions, commit_id
        getter = state.attachment_getting()
        listed = set()
        for index, key in enumerate(keys):
            document = history.document(actions, index)
            assert dumped(getter.get(model.record, key)) == (document and document.dumped()), (commit_id, index)
            if document is not None:
                listed.add(key)
        assert getter.keys(model.record) == listed


@pytest.mark.parametrize("seed", [1, 2])
def test_random_histories_evaluate_as_replayed(tmp_path, seed):
    rng = random.Random(seed)
    model = Model()
    keys = [model.record.create_key(ValueUUId(str(uuid.UUID(int=rng.getrandbits(128), version=4))))
            for _ in range(3)]
    path = tmp_path / "random.okc"
    cdb = database(model, path)
    history = History()
    driver = cdb.commit_databasing()
    driver.begin_transaction()  # one write of the file, not one per commit
    labels = build(cdb, model, keys, rng, history)
    driver.commit()
    kinds = {kind for kind, *_ in history.commits.values()}
    assert kinds == {"Mutations", "Disable", "Enable", "Merge"}
    order = sorted(labels, key=lambda c: int(labels[c][1:]))
    check(cdb, model, keys, history, order)
    cdb.close()
    # A fresh facade evaluates every state from the file; newest first, so that no state is
    # found from its parent's.
    reopened = CommitDatabase.open(str(path), readonly=True)
    assert reopened.commit_ids() == set(labels)
    check(reopened, model, keys, history, order[::-1])
