#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_commit_data into corpus/fuzz_commit_data/seed-*.

An input is one codec byte (0 StreamBinary, 1 StreamTokenBinary, 2 StreamRaw), a commit count n,
two bytes per commit and the commit data (see fuzz_commit_data.cpp). The first byte of a commit
picks its parent: 0 the invalid id, k + 1 the commit at index k, above n an id no commit has.
The second is the type (0 mutations, 1 disable, 2 enable, 3 merge) plus four times the target,
picked as the parent is. The data are the opcode lists of the opcode reader's seeds. Inputs that
once failed are kept beside the seeds under other names; this script never touches those.
"""

from make_seeds import OPCODE_SEEDS, encode_fields, write

INVALID, UNLISTED = 0, 250
MUTATIONS, DISABLE, ENABLE, MERGE = range(4)


def at(index):
    return index + 1


def commit(parent, kind=MUTATIONS, target=INVALID):
    return bytes([parent, kind | (target << 2)])


# Targets are at most 63: graphs stay small.
GRAPHS = {
    "none": [],
    "first": [commit(INVALID)],
    "chain": [commit(INVALID), commit(at(0)), commit(at(1))],
    "chain-child-first": [commit(at(1)), commit(at(2)), commit(INVALID)],
    "siblings": [commit(INVALID), commit(at(0)), commit(at(0))],
    "merge": [commit(INVALID), commit(INVALID), commit(at(0), MERGE, at(1))],
    "disable-enable": [commit(INVALID), commit(INVALID), commit(at(0), DISABLE, at(1)),
                       commit(at(2), ENABLE, at(1))],
    "missing-parent": [commit(INVALID), commit(UNLISTED)],
    "missing-target": [commit(INVALID), commit(at(0), MERGE, 60)],
    "mutations-target-unlisted": [commit(INVALID, MUTATIONS, 60)],
    "cycle": [commit(at(1)), commit(at(0))],
    "self-parent": [commit(at(0))],
    "merge-target-self": [commit(INVALID), commit(at(0), MERGE, at(1))],
}


def seed(choice, graph, opcodes):
    data = encode_fields(OPCODE_SEEDS[opcodes], choice == 1)
    return bytes([choice, len(graph)]) + b"".join(graph) + data


def seeds():
    for name, graph in GRAPHS.items():
        yield f"0-{name}", seed(0, graph, "every-kind")
    for choice in (1, 2):
        for name in ("chain", "merge", "missing-target"):
            yield f"{choice}-{name}", seed(choice, GRAPHS[name], "every-kind")
    yield "0-chain-empty-list", seed(0, GRAPHS["chain"], "empty")
    yield "0-merge-document-set", seed(0, GRAPHS["merge"], "kind-0-0")


def main():
    write("fuzz_commit_data", seeds())


if __name__ == "__main__":
    main()
