"""The processes behind the long-history lines of run.py (`history_lines`).

Each mode runs in a process of its own, so that what one history leaves in memory and in the
caches is not the next one's: `python3 history_child.py MODE ARGUMENTS...` prints the mode's
figures as JSON. Every document is a Page; its `count` is the small field the edits change.
"""

import ctypes
import gc
import itertools
import json
import os
import random
import sqlite3
import statistics
import sys
import time

import pyoktra


def page_schema():
    """The definitions of the Page documents, made alike in every process: a process that opens a
    history finds the attachment it was written with."""
    definitions = pyoktra.Definitions()
    space = pyoktra.NameSpace(pyoktra.ValueUUId("2d6f0b8e-4c1a-4f3b-9e57-a81c3d6e0f42"), "benchhistory")
    descriptor = pyoktra.TypeStructureDescriptor("Page")
    descriptor.add_field("title", pyoktra.Type.STRING)
    descriptor.add_field("count", pyoktra.Type.INT64)
    descriptor.add_field("lines", pyoktra.TypeVector(pyoktra.Type.STRING))
    descriptor.add_field("marks", pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.Type.INT64))
    page = definitions.create_structure(space, descriptor)
    concept = definitions.create_concept(space, "Paged")
    attachment = definitions.create_attachment(space, "page", concept, page)
    return definitions.const(), concept, attachment


COUNT = pyoktra.Path.from_field("count").const()


def page_store(cdb, documents, lines=0, line_size=12, marks=0):
    """A commit store over `cdb` whose first commit sets `documents` Pages, each with `lines`
    strings of `line_size` bytes (all different: none can be shared with another) and `marks`
    map entries. Returns the store, the attachment and the keys."""
    definitions, concept, attachment = page_schema()
    cdb.extend_definitions(definitions)
    store = pyoktra.CommitStore()
    store.use(cdb)
    keys = [pyoktra.ValueKey.create(concept) for _ in range(documents)]

    def set_all(am):
        for d, key in enumerate(keys):
            am.set(attachment, key, {"title": f"page {d}", "count": -1,
                                     "lines": [os.urandom(line_size // 2 + 1).hex()[:line_size] for _ in range(lines)],
                                     "marks": {f"k{m}": m for m in range(marks)}})

    store.dispatch("documents", set_all)
    return store, attachment, keys


def read_all(getting, attachment, keys):
    for key in keys:
        getting.get(attachment, key)


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def released():
    """The resident bytes once what Python and malloc hold free is given back: what the steps
    add is then not hidden by memory freed before them and reused."""
    gc.collect()
    try:
        ctypes.CDLL("libc.so.6").malloc_trim(0)
    except (OSError, AttributeError):
        pass
    return resident_bytes()


def docs(documents, lines, edits, undos):
    """`documents` Pages of `lines` short strings, their counts set in turn by `edits` commits,
    then `undos` undos. After each undo, every document read twice through the store's new state:
    the first read finds what it can of the state before; the second, the state's own cache. The
    medians of the step (undo and first read), of the first read and of the second."""
    documents, lines, edits, undos = map(int, (documents, lines, edits, undos))
    store, attachment, keys = page_store(pyoktra.CommitDatabase.create_in_memory(), documents, lines)
    for i in range(edits):
        store.dispatch_update("edit", attachment, keys[i % documents], COUNT, i)
    read_all(store.attachment_getting(), attachment, keys)
    steps, firsts, seconds = [], [], []
    for _ in range(undos):
        start = time.perf_counter()
        store.undo()
        undone = time.perf_counter()
        getting = store.state().attachment_getting()
        read_all(getting, attachment, keys)
        first = time.perf_counter()
        read_all(getting, attachment, keys)
        second = time.perf_counter()
        steps.append(first - start)
        firsts.append(first - undone)
        seconds.append(second - first)
    return {"step": statistics.median(steps), "first": statistics.median(firsts),
            "second": statistics.median(seconds)}


def copy_rows(cdb, datas, path):
    """The definitions of `cdb` and the commits `datas` (some of its commit_datas(), in the order
    they were made), copied in one transaction into a new file at `path`."""
    target = pyoktra.CommitDatabaseSQLite.create(path)
    driver = target.commit_databasing()
    driver.extend_definitions(cdb.definitions())
    driver.begin_transaction()
    for data in datas:
        driver.create_commit_data(data)
    driver.commit()
    target.close()


def copy_prefixes(cdb, ids, counts, folder, name):
    """For each of `counts`, the file `<name><count>.okc` of `folder` holding the history of `cdb`
    up to its `count`th commit of `ids` (the commits made after the documents' set, in order): the
    first commits of one history, so that its lengths differ in nothing else."""
    datas = cdb.commit_databasing().commit_datas()  # in the order they were made
    before = len(datas) - len(ids)  # the definitions and the documents' set
    for count in counts:
        copy_rows(cdb, datas[:before + count], os.path.join(folder, f"{name}{count}.okc"))


def build(folder, documents, counts):
    """One history of `documents` Pages, each commit a change of one count, in turn: for each of
    `counts` (comma-separated, the longest last), the file `history<count>.okc` of its first
    `count` edits. The history is made in memory and its rows copied, in one transaction, into
    each file; `ids.json` holds the ids of the edit commits in order."""
    documents, counts = int(documents), sorted(map(int, counts.split(",")))
    start = time.perf_counter()
    cdb = pyoktra.CommitDatabase.create_in_memory()
    store, attachment, keys = page_store(cdb, documents)
    ids = []
    for i in range(counts[-1]):
        store.dispatch_update("edit", attachment, keys[i % documents], COUNT, i)
        ids.append(str(store.state().commit_id()))
    copy_prefixes(cdb, ids, counts, folder, "history")
    with open(os.path.join(folder, "ids.json"), "w") as file:
        json.dump(ids, file)
    return {"seconds": time.perf_counter() - start}


def edited(folder, name, documents, length, every, undos, redos):
    """A history of `length` commits over `documents` Pages, their counts edited in turn, as an
    editor makes it: after every `every` edits (0: never), `undos` undos then `redos` redos, each
    a commit too. Made in memory and copied into `<name>.okc` of `folder`; `<name>.json` holds
    the ids of its commits after the documents' set, in order: each the parent of the next, so
    that any of them is a state of the head's line."""
    documents, length, every, undos, redos = map(int, (documents, length, every, undos, redos))
    start = time.perf_counter()
    cdb = pyoktra.CommitDatabase.create_in_memory()
    store, attachment, keys = page_store(cdb, documents)
    ids, edits = [], 0

    def step(make):
        if len(ids) < length:
            make()
            ids.append(str(store.state().commit_id()))

    while len(ids) < length:
        step(lambda: store.dispatch_update("edit", attachment, keys[edits % documents], COUNT, edits))
        edits += 1
        if every and edits % every == 0:
            for _ in range(undos):
                step(store.undo)
            for _ in range(redos):
                step(store.redo)
    copy_rows(cdb, cdb.commit_databasing().commit_datas(), os.path.join(folder, f"{name}.okc"))
    with open(os.path.join(folder, f"{name}.json"), "w") as file:
        json.dump(ids, file)
    return {"seconds": time.perf_counter() - start, "edits": edits}


def opened(path):
    """A store over the file at `path`, its head evaluated and every document read: an editor that
    has just opened the file."""
    _, _, attachment = page_schema()
    store = pyoktra.CommitStore()
    store.use(pyoktra.CommitDatabase.open(path))
    getting = store.attachment_getting()
    read_all(getting, attachment, getting.keys(attachment))
    return store, attachment


def old(folder, samples, spacing, *histories):
    """For each of `histories` ("count:back"), the state of the commit `back` commits before the
    head of the file of `count` edits, made and its documents read, on a store that has just
    opened the file: the time of each of `samples` such first calls, each on the file opened anew,
    their commits `spacing` apart. The histories in turn, the order reversed every other sample:
    the first open of the process is no one history's."""
    samples, spacing = int(samples), int(spacing)
    with open(os.path.join(folder, "ids.json")) as file:
        ids = json.load(file)
    times = {history: [] for history in histories}
    for sample in range(samples):
        for history in histories[::-1] if sample % 2 else histories:
            count, back = map(int, history.split(":"))
            store, attachment = opened(os.path.join(folder, f"history{count}.okc"))
            commit_id = pyoktra.ValueCommitId(ids[count - 1 - back - sample * spacing])
            start = time.perf_counter()
            getting = store.database().state(commit_id).attachment_getting()
            read_all(getting, attachment, getting.keys(attachment))
            times[history].append(time.perf_counter() - start)
            store.close()
    return times


def state_read(store, attachment, commit_id, keys=None):
    """The time of the state of `commit_id` made by the store's database, and its documents of
    `keys` read (all of them when None)."""
    start = time.perf_counter()
    getting = store.database().state(pyoktra.ValueCommitId(commit_id)).attachment_getting()
    read_all(getting, attachment, getting.keys(attachment) if keys is None else keys)
    return time.perf_counter() - start


def states(folder, name, samples, seed, reading="all"):
    """The file `<name>.okc` opened by a store and its documents read, then the states of `samples`
    commits of its history drawn at random (seeded), each made and its documents read: their
    times, in the order drawn. With `reading` "one", each state is followed by the read of one
    document drawn at random instead: over thousands of documents, reading them all would hide
    what making the state costs."""
    samples, seed = int(samples), int(seed)
    with open(os.path.join(folder, f"{name}.json")) as file:
        ids = json.load(file)
    store, attachment = opened(os.path.join(folder, f"{name}.okc"))
    rng = random.Random(seed)
    picked = rng.sample(ids, min(samples, len(ids)))
    documents = sorted(store.attachment_getting().keys(attachment), key=str)
    return [state_read(store, attachment, commit_id, None if reading == "all" else [rng.choice(documents)])
            for commit_id in picked]


def rotation(folder, name, count, places):
    """The file `<name>.okc` opened by a store and its documents read, then `count` states made in
    turn at `places` fixed places of its history (the middles of as many equal stretches), each
    read: an editor going back and forth between a few old versions. Their times in order."""
    count, places = int(count), int(places)
    with open(os.path.join(folder, f"{name}.json")) as file:
        ids = json.load(file)
    store, attachment = opened(os.path.join(folder, f"{name}.okc"))
    fixed = [ids[(2 * place + 1) * len(ids) // (2 * places)] for place in range(places)]
    return [state_read(store, attachment, fixed[i % places]) for i in range(count)]


def reread(folder, name, reps):
    """`reps` times: the file `<name>.okc` opened by a new store (use()), then every document of its
    head read twice through the store. The times of the first reads and of the second ones; the
    opening itself is not timed."""
    _, _, attachment = page_schema()
    firsts, seconds = [], []
    for _ in range(int(reps)):
        store = pyoktra.CommitStore()
        store.use(pyoktra.CommitDatabase.open(os.path.join(folder, f"{name}.okc")))
        for times in (firsts, seconds):
            start = time.perf_counter()
            getting = store.attachment_getting()
            read_all(getting, attachment, getting.keys(attachment))
            times.append(time.perf_counter() - start)
        store.close()
    return {"first": firsts, "second": seconds}


def open_history(folder, count, reps):
    """The file of `count` edits opened by a store and its documents first read, against every row
    of its commit table read by sqlite3; `reps` of each, in turn."""
    path = os.path.join(folder, f"history{count}.okc")
    ours, peer = [], []
    for _ in range(int(reps)):
        start = time.perf_counter()
        store, _ = opened(path)
        ours.append(time.perf_counter() - start)
        store.close()
        start = time.perf_counter()
        connection = sqlite3.connect(path)
        connection.execute("SELECT * FROM ox_commit").fetchall()
        peer.append(time.perf_counter() - start)
        connection.close()
    return {"ours": ours, "peer": peer}


def large(documents, kib, commits, undos):
    """`documents` Pages of `kib` KiB each (1 KB strings, and a map of 256 entries), edited in turn
    by `commits` small commits (a map entry or one string set), then `undos` undos; every document
    read after each step. The median commit step and the median undo step, and the RSS those
    steps added."""
    documents, kib, commits, undos = map(int, (documents, kib, commits, undos))
    lines = max(1, kib * 1024 // 1000)
    store, attachment, keys = page_store(pyoktra.CommitDatabase.create_in_memory(), documents, lines, 1000, 256)
    rng = random.Random(11)
    before = released()
    times = {"commit": [], "undo": []}
    for i in range(commits):
        if i % 2:
            path, value = pyoktra.Path.from_field("lines").index(rng.randrange(lines)), os.urandom(500).hex()
        else:
            path, value = pyoktra.Path.from_field("marks").key(f"k{rng.randrange(256)}"), i
        path = path.const()
        start = time.perf_counter()
        store.dispatch_update("edit", attachment, keys[i % documents], path, value)
        read_all(store.attachment_getting(), attachment, keys)
        times["commit"].append(time.perf_counter() - start)
    for _ in range(undos):
        start = time.perf_counter()
        store.undo()
        read_all(store.attachment_getting(), attachment, keys)
        times["undo"].append(time.perf_counter() - start)
    figures = {name: statistics.median(spent) for name, spent in times.items() if spent}
    figures["rss"] = resident_bytes() - before
    return figures


def decided(folder, name, documents, counts, every, reach, seed):
    """A history over `documents` Pages, their counts edited in turn, whose every `every`th commit
    is a decision: with `reach` "old", the disabling of an edit drawn at random (seeded) from all
    those before it, or its enabling again when it is disabled (a revert, a toggle of an old
    change); with "recent", an undo of the edit just made. Made in memory; for each of `counts`
    (comma-separated), the file `<name><count>.okc` of its first `count` commits after the
    documents' set and `<name><count>.json` of their ids, in order."""
    documents, every, seed = int(documents), int(every), int(seed)
    counts = sorted(map(int, counts.split(",")))
    start = time.perf_counter()
    cdb = pyoktra.CommitDatabase.create_in_memory()
    store, attachment, keys = page_store(cdb, documents)
    rng = random.Random(seed)
    ids, edits, disabled = [], [], set()
    while len(ids) < counts[-1]:
        if len(ids) % every == every - 1:
            if reach == "recent":
                store.undo()
            else:
                target = rng.randrange(len(edits))
                (store.enable_commit if target in disabled else store.disable_commit)(edits[target])
                disabled ^= {target}
        else:
            store.dispatch_update("edit", attachment, keys[len(edits) % documents], COUNT, len(edits))
            edits.append(store.state().commit_id())
        ids.append(str(store.state().commit_id()))
    copy_prefixes(cdb, ids, counts, folder, name)
    for count in counts:
        with open(os.path.join(folder, f"{name}{count}.json"), "w") as file:
            json.dump(ids[:count], file)
    return {"seconds": time.perf_counter() - start}


def branched(cdb, head, attachment, keys, length, changes):
    """The tip of a line of `length` commits made on `head` by a writer of its own, each the count
    of one of `keys` set to the next of `changes` (each value new: a commit equal to one made in
    the same millisecond is the same commit)."""
    state = cdb.state(head)
    for i in range(length):
        mutable = pyoktra.CommitMutableState(state)
        mutable.attachment_mutating().update(attachment, keys[i % len(keys)], COUNT, next(changes))
        state = cdb.state(cdb.commit_mutations("branch", mutable))
    return state.commit_id()


def merges(folder, counts, length, samples):
    """For each of `counts` (comma-separated), a history of that many edits over 10 Pages, then
    `samples` pairs of lines of `length` commits each made on its head, as two writers going on
    from one state: the file `merge<count>.okc` of `folder` holding it all, and `merge<count>.json`
    the tips of the pairs. Then each pair joined by merge_commit, in memory, the histories in turn
    (the order reversed every other sample): the times of the merges, by count."""
    counts, length, samples = sorted(map(int, counts.split(","))), int(length), int(samples)
    changes = itertools.count(1 << 40)
    made = {}
    for count in counts:
        cdb = pyoktra.CommitDatabase.create_in_memory()
        store, attachment, keys = page_store(cdb, 10)
        for i in range(count):
            store.dispatch_update("edit", attachment, keys[i % len(keys)], COUNT, i)
        head = store.state().commit_id()
        pairs = [[branched(cdb, head, attachment, keys, length, changes) for _ in range(2)] for _ in range(samples)]
        copy_rows(cdb, cdb.commit_databasing().commit_datas(), os.path.join(folder, f"merge{count}.okc"))
        with open(os.path.join(folder, f"merge{count}.json"), "w") as file:
            json.dump([[str(tip) for tip in pair] for pair in pairs], file)
        made[count] = cdb, pairs
    times = {count: [] for count in counts}
    for sample in range(samples):
        for count in counts[::-1] if sample % 2 else counts:
            cdb, pairs = made[count]
            start = time.perf_counter()
            cdb.merge_commit("merge", *pairs[sample])
            times[count].append(time.perf_counter() - start)
    return times


def writers(counts, window, seed):
    """Six stores on one database in memory, drawn from `seed`: edits (each read back), undos,
    redos, merges of another writer's tip, and now and then one going back to a commit at most
    200 old and going on, or merging one in. Built to each of `counts` (comma-separated, the same
    pattern continued): the median edit and merge, each with its read, over the last `window`
    steps before it."""
    counts, window = sorted(map(int, counts.split(","))), int(window)
    rng = random.Random(int(seed))
    cdb = pyoktra.CommitDatabase.create_in_memory()
    first, attachment, keys = page_store(cdb, 10)
    stores = [first]
    for _ in range(5):
        store = pyoktra.CommitStore()
        store.use(cdb)
        stores.append(store)
    made = [first.state().commit_id()]
    medians = {}
    for count in counts:
        times = {"edit": [], "merge": []}
        while len(made) < count:
            w = rng.randrange(6)
            store, draw, key = stores[w], rng.randrange(100), keys[rng.randrange(len(keys))]
            old = made[-1 - rng.randrange(min(len(made), 200))]
            mine = store.state().commit_id()
            if draw < 50:
                kind = "edit"
            elif draw < 62:
                kind = "undo" if store.can_undo() else None
            elif draw < 72:
                kind = "redo" if store.can_redo() else None
            elif draw < 89 or draw >= 94:
                other = stores[(w + 1 + rng.randrange(5)) % 6].state().commit_id() if draw < 89 else old
                kind = "merge" if other != mine and cdb.is_mergeable(mine, other) else None
            else:
                kind = "back"
            if kind is None:
                continue
            start = time.perf_counter()
            if kind == "back":
                store.use_commit(old)
                store.reset_undo_redo()
            if kind in ("edit", "back"):
                store.dispatch_update("edit", attachment, key, COUNT, len(made))
            elif kind == "merge":
                store.merge_commit(other)
            else:
                getattr(store, kind)()
            store.attachment_getting().get(attachment, key)
            if kind in times and len(made) >= count - window:
                times[kind].append(time.perf_counter() - start)
            made.append(store.state().commit_id())
        medians[count] = {kind: statistics.median(spent) for kind, spent in times.items()}
    return medians


def imported(kib, edits, reading):
    """One Page of `kib` KiB (1 KB strings, and a map of 256 entries) set in one commit, as an
    import, then `edits` small commits each setting one entry of its map; with `reading` "read",
    the document read after each. The median and the slowest of those steps."""
    kib, edits = int(kib), int(edits)
    store, attachment, keys = page_store(pyoktra.CommitDatabase.create_in_memory(), 1, max(1, kib * 1024 // 1000),
                                         1000, 256)
    times = []
    for i in range(edits):
        entry = pyoktra.Path.from_field("marks").key(f"k{i % 256}").const()
        start = time.perf_counter()
        store.dispatch_update("edit", attachment, keys[0], entry, i)
        if reading == "read":
            store.attachment_getting().get(attachment, keys[0])
        times.append(time.perf_counter() - start)
    return {"median": statistics.median(times), "slowest": max(times)}


MODES = {"docs": docs, "build": build, "edited": edited, "old": old, "states": states, "rotation": rotation,
         "reread": reread, "open": open_history, "large": large, "decided": decided, "merges": merges,
         "imported": imported, "writers": writers}

if __name__ == "__main__":
    print(json.dumps(MODES[sys.argv[1]](*sys.argv[2:])))
