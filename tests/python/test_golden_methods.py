"""The Python face of every store, blob, commit, remote and attachment class, compared with the
files under tests/data/golden_methods that an earlier build wrote: one file per class with its
bases, its text signature and docstring, and each attribute it shows (its own and inherited,
but not object's) with the kind of descriptor, text signature and docstring. A change that is
meant to keep these classes as Python sees them (a new way of writing their method tables, the
operations behind them or their drivers) must leave every file as it is.

To write the files anew (only when a class is meant to change), run scripts/write-golden, which
runs this file with OKTRA_GOLDEN_WRITE in the environment (golden_files.py).
"""

import inspect
import types

import pytest

import golden_files
import pyoktra

GOLDEN = golden_files.DATA / "golden_methods"

# The families, by the start of their class names: the stores and their drivers, the blob
# classes, the commit database with its states, store and synchronizer, the remote drivers,
# server, sockets and services, and the attachment faces with their function classes.
FAMILIES = ("Attachment", "Blob", "Commit", "Database", "Databasing", "ServiceRemote", "SQLite", "Socket")


# What a class shows as a method, a slot or an attribute; anything else is a constant.
DESCRIPTORS = (types.MethodDescriptorType, types.BuiltinFunctionType, types.ClassMethodDescriptorType,
               types.GetSetDescriptorType, types.MemberDescriptorType, types.WrapperDescriptorType, property)


def family_classes():
    return sorted(name for name, value in vars(pyoktra).items()
                  if isinstance(value, type) and name.startswith(FAMILIES))


def owner(cls, name):
    """The class of the MRO whose dictionary holds `name`."""
    return next(klass for klass in cls.__mro__ if name in vars(klass))


def text(label, value):
    """`label`, then the text indented by four, or "None"."""
    if value is None:
        return f"  {label}: None\n"
    lines = "".join("    " + line + "\n" if line else "\n" for line in str(value).split("\n"))
    return f"  {label}:\n{lines}"


def describe(cls):
    out = [f"class {cls.__name__}({', '.join(base.__name__ for base in cls.__bases__)})\n",
           f"  mro: {' '.join(klass.__name__ for klass in cls.__mro__)}\n",
           f"  text signature: {cls.__text_signature__}\n",
           text("doc", cls.__doc__)]
    for name in sorted(dir(cls)):
        if owner(cls, name) is object or name in ("__doc__", "__module__"):
            continue
        attribute = inspect.getattr_static(cls, name)
        kind = type(attribute).__name__
        if isinstance(attribute, (staticmethod, classmethod)):
            attribute = attribute.__func__
        out.append(f"== {name}: {kind}\n")
        if not isinstance(attribute, DESCRIPTORS):
            # A constant: its text (a repr may hold an address).
            out.append(f"  value: {type(attribute).__name__} {attribute}\n")
            continue
        out.append(f"  text signature: {getattr(attribute, '__text_signature__', None)}\n")
        out.append(text("doc", getattr(attribute, "__doc__", None)))
    return "".join(out).encode()


def outputs():
    """Every class's description by the name of its golden file."""
    return {f"{name}.txt": describe(getattr(pyoktra, name)) for name in family_classes()}


@pytest.fixture(scope="module")
def made():
    return outputs()


def test_every_class_has_its_golden_file(made):
    assert sorted(made) == golden_files.held(GOLDEN, made)


@pytest.mark.parametrize("name", golden_files.names(GOLDEN))
def test_class_is_as_before(made, name):
    golden_files.compared()
    expected = (GOLDEN / name).read_bytes()
    actual = made.get(name)
    assert actual is not None, f"{name} is no longer made"
    if actual != expected:
        # The first differing line says where, with the attribute it belongs to; the whole texts
        # would drown it.
        attribute = "the class"
        for number, (a, e) in enumerate(zip(actual.splitlines(), expected.splitlines()), 1):
            if e.startswith(b"== "):
                attribute = e[3:].decode()
            assert a == e, f"{name} line {number}, {attribute}"
        assert actual == expected, f"{name}: the lengths differ"
