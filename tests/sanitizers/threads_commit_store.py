"""Threads that read states of one commit database while a store over it dispatches, undoes and
redoes, for ThreadSanitizer: scripts/test-threads --python tests/sanitizers/threads_commit_store.py

Each reader reads the state of commits the store made, checking the counter it finds against
what the store recorded for that commit, and the store's current state. The interpreter
switches threads every few microseconds, so reads fall between the steps of each dispatch, undo
and redo. Exits with 1 on a wrong read; a sanitizer report ends the process with its own code.
"""

import os
import random
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))

import pyoktra  # noqa: E402
from commit_model import Model, database  # noqa: E402

READERS = 4
ROUNDS = 150


def main():
    sys.setswitchinterval(1e-5)
    model = Model()
    with tempfile.TemporaryDirectory(prefix="oktra-threads") as folder:
        history = database(model, os.path.join(folder, "threads.okc"))
        key = model.counter.create_key()
        changes = pyoktra.CommitMutableState(history.initial_state())
        changes.attachment_mutating().set(model.counter, key, 0)
        first = history.commit_mutations("first", changes)
        store = pyoktra.CommitStore()
        store.use(history)

        # What each commit of the store holds: the readers check their reads against it.
        counters = {first: 0}
        lock = threading.Lock()
        done = threading.Event()
        wrong = []
        reads = [0] * READERS

        def read(index):
            chance = random.Random(index)
            while not done.is_set():
                with lock:
                    commit_id, expected = chance.choice(list(counters.items()))
                state = history.state(commit_id)
                found = state.attachment_getting().get(model.counter, key).unwrap()
                if found != expected:
                    wrong.append((commit_id, expected, found))
                history.commit_header(commit_id).label()
                # The store's current state too, as a view of it would read it.
                store.state().attachment_getting().has(model.counter, key)
                reads[index] += 1

        def step(value):
            store.dispatch_update(f"set {value}", model.counter, key, pyoktra.Path().const(), value)

        threads = [threading.Thread(target=read, args=(index,)) for index in range(READERS)]
        for thread in threads:
            thread.start()
        chance = random.Random(0)
        for round_ in range(ROUNDS):
            step(round_ + 1)
            for action in chance.choices([store.undo, store.redo, lambda: step(-round_)], k=4):
                action()
                commit_id = store.state().commit_id()
                with lock:
                    counters[commit_id] = store.attachment_getting().get(model.counter, key).unwrap()
        done.set()
        for thread in threads:
            thread.join()
        commits = len(history.commit_ids())
        history.close()
    print(f"{commits} commits, {sum(reads)} reads by {READERS} threads, {len(wrong)} wrong")
    if wrong:
        print(wrong[:5])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
