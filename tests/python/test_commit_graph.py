"""The commit tree of a commit database and its grid layout: CommitNode, CommitNodeGrid,
CommitNodeGridBuilder. Histories with chosen timestamps are rows that sqlite3 writes."""

import gc

import pytest

import commit_rows
import pyoktra
from commit_model import Model, commit, database
from pyoktra import CommitDatabase, CommitNode, CommitNodeGridBuilder, ValueCommitId


@pytest.fixture(scope="module")
def model():
    return Model()


def stored(tmp_path, commits):
    """A commit database holding `commits` ((name, parent name or None, timestamp), parents
    first); with the id of each name."""
    rows = {}
    for name, parent, timestamp in commits:
        rows[name] = commit_rows.row(rows.get(parent), label=name, timestamp=timestamp)
    path = str(tmp_path / "graph.okc")
    commit_rows.stored(path, list(rows.values())).close()
    return CommitDatabase.open(path), {name: ValueCommitId(r.id) for name, r in rows.items()}


def places(builder):
    """{label: (row, column)} of every placed node; the root is "Root"."""
    return {grid.header().label(): (grid.row(), grid.column()) for grid in builder.nodes().values()}


def tree(node):
    """The tree as nested labels: ("Root", [("A", [...]), ...])."""
    return node.header().label(), [tree(child) for child in node.children()]


@pytest.mark.parametrize("commits,expected,row_max,column_max", [
    # B before C: B continues A's column, C opens the next one.
    ([("A", None, 1.0), ("B", "A", 2.0), ("C", "A", 3.0), ("D", "B", 4.0)],
     {"Root": (0, 0), "A": (1, 0), "B": (2, 0), "D": (3, 0), "C": (2, 1)}, 3, 1),
    # The root's second child comes after every column of the first one's subtree.
    ([("A", None, 1.0), ("B", None, 5.0), ("C", "A", 2.0), ("D", "A", 3.0)],
     {"Root": (0, 0), "A": (1, 0), "C": (2, 0), "D": (2, 1), "B": (1, 2)}, 2, 2),
    ([("A", None, 1.0), ("B", "A", 2.0), ("C", "B", 3.0)],
     {"Root": (0, 0), "A": (1, 0), "B": (2, 0), "C": (3, 0)}, 3, 0),
])
def test_the_layout_of_a_tree(tmp_path, commits, expected, row_max, column_max):
    cdb, ids = stored(tmp_path, commits)
    root = CommitNode.build(cdb)
    builder = CommitNodeGridBuilder.build(root)
    assert places(builder) == expected
    assert (builder.row_max(), builder.column_max()) == (row_max, column_max)
    nodes = builder.nodes()
    assert set(nodes) == set(ids.values()) | {ValueCommitId.INVALID}
    for commit_id, grid in nodes.items():
        assert grid.commit_id() == commit_id == grid.header().commit_id()
        assert grid.child_count() == len(grid.children()) and grid.has_children() is (grid.child_count() > 0)
        parent = grid.parent()
        if commit_id == ValueCommitId.INVALID:
            assert parent is None
        else:
            assert parent.commit_id() == grid.header().parent_commit_id() and parent.row() == grid.row() - 1
            assert commit_id in [child.commit_id() for child in parent.children()]
    # Children by time, not by id.
    assert [child.header().label() for child in root.children()[0].children()] == sorted(
        [c.header().label() for c in root.children()[0].children()],
        key=lambda label: dict((n, t) for n, _, t in commits)[label])


def test_an_empty_database_gives_the_root_alone(model):
    root = CommitNode.build(database(model))
    header = root.header()
    assert (header.label(), header.commit_id(), header.parent_commit_id(), header.target_commit_id(),
            header.timestamp(), header.commit_type()) == ("Root", ValueCommitId.INVALID, ValueCommitId.INVALID,
                                                          ValueCommitId.INVALID, 0.0, "Mutations")
    assert root.children() == []
    builder = CommitNodeGridBuilder.build(root)
    grid = builder.root()
    assert (grid.row(), grid.column(), grid.parent(), grid.has_children(), grid.child_count()) == (0, 0, None, False,
                                                                                                   0)
    assert (builder.row_max(), builder.column_max()) == (0, 0)
    assert list(builder.nodes()) == [ValueCommitId.INVALID]


def test_children_of_equal_times_come_in_ascending_id(tmp_path):
    cdb, ids = stored(tmp_path, [("A", None, 1.0)] + [(n, "A", 4.0) for n in "pqrstu"])
    [a] = CommitNode.build(cdb).children()
    assert [child.header().commit_id().encoded() for child in a.children()] == sorted(
        ids[n].encoded() for n in "pqrstu")


def test_every_commit_once_under_its_parent(model):
    cdb = database(model)
    key = model.counter.create_key()
    a = commit(cdb, None, lambda am: am.set(model.counter, key, 1), label="A")
    b = commit(cdb, a, lambda am: am.set(model.counter, key, 2), label="B")
    t = commit(cdb, a, lambda am: am.set(model.counter, key, 3), label="T")
    off = cdb.disable_commit("off", b, b)
    on = cdb.enable_commit("on", off, b)
    merged = cdb.merge_commit("M", on, t)
    root = CommitNode.build(cdb)
    seen = []
    pending = [root]
    while pending:
        node = pending.pop()
        seen.append(node.header().commit_id())
        pending.extend(node.children())
    assert sorted(seen[1:], key=str) == sorted(cdb.commit_ids(), key=str) and len(seen) == len(set(seen))
    builder = CommitNodeGridBuilder.build(root)
    nodes = builder.nodes()
    assert nodes[merged].parent().commit_id() == on and nodes[t].parent().commit_id() == a
    assert [nodes[i].row() for i in (a, b, off, on, merged, t)] == [1, 2, 3, 4, 5, 2]


def test_a_grid_node_holds_its_children_and_not_its_parent(tmp_path):
    cdb, ids = stored(tmp_path, [("A", None, 1.0), ("B", "A", 2.0), ("C", "B", 3.0)])
    builder = CommitNodeGridBuilder.build(CommitNode.build(cdb))
    b = builder.nodes()[ids["B"]]
    assert b.parent().header().label() == "A"
    del builder
    gc.collect()
    assert b.parent() is None
    assert [child.header().label() for child in b.children()] == ["C"]
    assert b.children()[0].parent().commit_id() == ids["B"]


def test_arguments_are_checked(model):
    with pytest.raises(TypeError):
        CommitNode.build(None)
    with pytest.raises(TypeError):
        CommitNode.build(pyoktra.CommitDatabaseSQLite.create_in_memory())
    with pytest.raises(TypeError):
        CommitNodeGridBuilder.build(database(model))
    closed = database(model)
    closed.close()
    with pytest.raises(pyoktra.OktraError):
        CommitNode.build(closed)


def test_a_long_history_builds_and_is_released(tmp_path):
    # Deep enough for the wrappers' part; the C++ tests take a hundred thousand.
    count = 20000
    path = str(tmp_path / "long.okc")
    commit_rows.stored(path, commit_rows.chain(count)).close()
    root = CommitNode.build(CommitDatabase.open(path))
    builder = CommitNodeGridBuilder.build(root)
    assert (builder.row_max(), builder.column_max(), len(builder.nodes())) == (count, 0, count + 1)
    del root, builder
