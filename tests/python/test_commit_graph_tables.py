"""The heads and generations a commit-database file keeps beside its commits, from Python: the
sqlite3 module reads the file and writes rows into it as before, and what it writes is in the
heads and generations at once; the heads are those of the pass over the commits after
delete_commit and reset_commits; ancestry answers through them, and a commit the file does not
hold is below none."""

import sqlite3
from contextlib import closing

import pyoktra
from commit_rows import DISABLE, MERGE, document_sets, row, stored, write_rows


def scanned(path):
    """The heads as the commits define them: no commit's parent, no merge's target."""
    with closing(sqlite3.connect(path)) as connection:
        rows = connection.execute("SELECT commit_id, parent_id, type, target_id FROM ox_commit").fetchall()
    followed = {parent for _, parent, _, _ in rows} | {target for _, _, kind, target in rows if kind == MERGE}
    return {commit_id for commit_id, _, _, _ in rows} - followed


def heads(cdb):
    return {str(commit_id) for commit_id in cdb.head_commit_ids()}


def generation(path, commit_id):
    with closing(sqlite3.connect(path)) as connection:
        found = connection.execute("SELECT generation FROM ox_commit_generation WHERE commit_id = ?",
                                   (commit_id,)).fetchone()
    return found[0] if found else None


def test_rows_written_by_sqlite3_are_in_the_heads_and_generations(tmp_path):
    path = str(tmp_path / "graph.okc")
    line = [row(label="0", data=document_sets())]
    for i in range(1, 5):
        line.append(row(line[-1], label=str(i)))
    stored(path, line).close()
    cdb = pyoktra.CommitDatabase.open(path)
    assert heads(cdb) == scanned(path) == {line[4].id}
    branch = row(line[1], label="branch")
    merge = row(line[4], label="merge", type=MERGE, target=branch)
    decision = row(merge, label="off", type=DISABLE, target=line[2])
    write_rows(path, [branch, merge, decision])
    assert heads(cdb) == scanned(path) == {decision.id}
    assert [generation(path, r.id) for r in (line[0], line[4], branch, merge, decision)] == [1, 5, 3, 6, 7]

    commit = pyoktra.ValueCommitId
    assert cdb.is_ancestor(commit(branch.id), commit(decision.id))
    assert not cdb.is_ancestor(commit(decision.id), commit(branch.id))
    assert not cdb.is_ancestor(commit("ab" * 20), commit(decision.id))
    assert cdb.is_mergeable(commit(line[3].id), commit(branch.id))

    cdb.delete_commit(commit(decision.id))
    assert heads(cdb) == scanned(path) == {merge.id}
    assert generation(path, decision.id) is None
    cdb.reset_commits()
    assert heads(cdb) == scanned(path) == {line[0].id}
    assert generation(path, line[0].id) == 1 and generation(path, merge.id) is None
    cdb.close()
