"""Values nested through any without bound: every walk raises instead of exhausting the stack,
and dropping such a value returns."""

import threading

import pytest

import pyoktra

T = pyoktra.Type
DEPTH = 100_000
TOO_DEEP = r":ContainerErrors:42:the value nesting through any is too deep to follow \[Oktra::ValueAny::{}\]\.$"


def vector_chain(depth):
    t = pyoktra.TypeVector(T.ANY)
    v = pyoktra.ValueVector(t)
    for _ in range(depth):
        w = pyoktra.ValueVector(t)
        w.append(v)
        v = w
    return v


def any_chain(depth):
    v = pyoktra.ValueAny(7)
    for _ in range(depth):
        w = pyoktra.ValueAny()
        w.wrap(v)  # a ValueAny given to wrap is held itself
        v = w
    return v


def optional_chain(depth):
    t = pyoktra.TypeOptional(T.ANY)
    v = pyoktra.ValueOptional(t, 7)
    for _ in range(depth):
        held = pyoktra.ValueAny()
        held.wrap(v)
        v = pyoktra.ValueOptional(t, held)
    return v


def map_chain(depth):
    t = pyoktra.TypeMap(T.STRING, T.ANY)
    v = pyoktra.ValueMap(t, {"k": 7})
    for _ in range(depth):
        w = pyoktra.ValueMap(t)
        w["k"] = v
        v = w
    return v


def tuple_chain(depth):
    t = pyoktra.TypeTuple([T.INT32, T.ANY])
    v = pyoktra.ValueTuple(t, [1, 7])
    for _ in range(depth):
        v = pyoktra.ValueTuple(t, [1, v])
    return v


CHAINS = [vector_chain, any_chain, optional_chain, map_chain, tuple_chain]


@pytest.mark.parametrize("make", CHAINS, ids=lambda make: make.__name__)
def test_walks_of_a_deep_chain_raise(make):
    v, w = make(DEPTH), make(DEPTH)
    for walk in (repr, str):
        with pytest.raises(pyoktra.OktraError, match=TOO_DEEP.format("representation")):
            walk(v)
    for walk, where in ((lambda x: x.copy(), "copy"), (pyoktra.Value.copy, "copy")):
        with pytest.raises(pyoktra.OktraError, match=TOO_DEEP.format(where)):
            walk(v)
    # The digest walks the written form, which stops where its reader stops.
    with pytest.raises(pyoktra.OktraError, match=r":StreamErrors:20:Nesting deeper than 256 levels "):
        pyoktra.Value.hexdigest(v)
    # Where the compiler turned a walk's recursion into a loop (an any holding an any) it takes no
    # stack per level and may finish; then its answer must be right.
    for walk, where in ((lambda: hash(v) == hash(w), "hash"), (lambda: v == w, "equal"),
                        (lambda: not v < w, "compare")):
        try:
            assert walk()
        except pyoktra.OktraError as error:
            assert ":ContainerErrors:42:" in str(error), error
            assert f"[Oktra::ValueAny::{where}]." in str(error)
    # The values are intact, and shallow ones walk as before.
    assert repr(make(2)) == repr(make(2))
    assert make(50) == make(50)
    del v, w


@pytest.mark.parametrize("make", CHAINS, ids=lambda make: make.__name__)
def test_dropping_a_deep_chain_returns(make):
    v = make(DEPTH)
    holder = pyoktra.ValueVector(pyoktra.TypeVector(T.ANY))
    holder.append(v)
    del v
    del holder


def on_stack(size, work):
    """Runs `work` on a thread whose stack is `size` bytes."""
    previous = threading.stack_size(size)
    try:
        thread = threading.Thread(target=work)
        thread.start()
        thread.join()
    finally:
        threading.stack_size(previous)


def test_a_thread_with_a_small_stack_raises_and_drops():
    outcome = {}

    def work():
        v = vector_chain(DEPTH)
        try:
            repr(v)
        except pyoktra.OktraError as error:
            outcome["error"] = str(error).split(":")[2:4]
        outcome["shallow"] = repr(vector_chain(2))
        del v
        outcome["dropped"] = True

    on_stack(1 << 20, work)
    assert outcome == {"error": ["ContainerErrors", "42"], "shallow": "[Any([Any([])])]", "dropped": True}


def deepest_chain(anys):
    """`anys` levels of any, each holding vectors nested as deep as a type may go: the most stack
    one any level can take."""
    types = [T.ANY]
    while True:
        try:
            types.append(pyoktra.TypeVector(types[-1]))
        except pyoktra.OktraError:
            break
    v = pyoktra.ValueAny(7)
    for _ in range(anys):
        for t in types[1:]:
            w = pyoktra.ValueVector(t)
            w.append(v)
            v = w
        held = pyoktra.ValueAny()
        held.wrap(v)
        v = held
    return v


def test_a_thread_with_a_small_stack_refuses_an_any_over_a_deep_value():
    # A quarter of the stack, kept for the throw, is less than one such level takes: the any is
    # refused for what it holds, where entering it overflowed the stack.
    v = deepest_chain(8)
    outcome = []

    def work():
        for walk, where in ((repr, "representation"), (lambda x: x.copy(), "copy"),
                            (lambda x: pyoktra.Value.dumps(x), None)):
            try:
                walk(v)
                outcome.append("walked")
            except pyoktra.OktraError as error:
                assert ":ContainerErrors:42:" in str(error), error
                if where:
                    assert f"[Oktra::ValueAny::{where}]." in str(error)
                outcome.append("refused")

    on_stack(128 << 10, work)
    assert outcome == ["refused"] * 3
