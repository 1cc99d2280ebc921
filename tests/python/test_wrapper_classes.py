"""What every class of the module shares: registration order, no subclassing, instantiation
only through a constructor, immutable classes, documentation with text signatures."""

import inspect
import pydoc

import pytest

import pyoktra

# The classes built so far, in the module's fixed order.
CLASSES = [
    "Hashing", "HashCRC32", "HashMD5", "HashSHA1", "HashSHA256", "HashSHA3",
    "Error", "Logging", "LoggerConsole", "LoggerNull", "LoggerReport", "LoggerPrint",
    "Float16", "Cancelation",
]
NOT_INSTANTIABLE = {"Hashing", "Logging", "Float16"}


def module_classes():
    return [name for name, value in vars(pyoktra).items()
            if isinstance(value, type) and name != "OktraError"]


def test_registration_order_and_exception_last():
    names = [name for name in vars(pyoktra) if not name.startswith("__")]
    built = [name for name in CLASSES if hasattr(pyoktra, name)]
    assert module_classes() == built
    assert names[-1] == "OktraError"


@pytest.mark.parametrize("name", CLASSES)
def test_class_shape(name):
    cls = getattr(pyoktra, name, None)
    if cls is None:
        pytest.skip(f"{name} is not built yet")
    assert cls.__module__ == "pyoktra"
    assert cls.__bases__ == (object,)
    with pytest.raises(TypeError, match="not an acceptable base type"):
        type("Sub", (cls,), {})
    with pytest.raises(TypeError):
        cls.some_attribute = 1
    assert not hasattr(cls, "__dict__") or "__dict__" not in cls.__dict__
    assert cls.__doc__
    if name in NOT_INSTANTIABLE:
        assert cls.__doc__.endswith("Note: Not directly instantiable.")
        with pytest.raises(TypeError, match="cannot create"):
            cls()
        with pytest.raises(TypeError):
            object.__new__(cls)
    else:
        assert cls.__text_signature__ is not None
        inspect.signature(cls)


def test_subclass_statement():
    with pytest.raises(TypeError):
        class X(pyoktra.Error):
            pass


def test_instances_have_no_dict():
    error = pyoktra.Error("M", "D", 1, "m")
    with pytest.raises(AttributeError):
        error.anything = 1


@pytest.mark.parametrize("name", CLASSES)
def test_every_method_has_a_signature(name):
    cls = getattr(pyoktra, name, None)
    if cls is None:
        pytest.skip(f"{name} is not built yet")
    methods = [m for m, v in vars(cls).items() if not m.startswith("__") and callable(v)]
    assert methods
    for method in methods:
        signature = inspect.signature(getattr(cls, method))
        assert "module" not in signature.parameters, (name, method)
        assert getattr(cls, method).__doc__, (name, method)


def test_signatures_read_as_documented():
    assert str(inspect.signature(pyoktra.Error)) == "(module, domain, code, message)"
    assert str(inspect.signature(pyoktra.Error.parse)) == "(description)"
    assert str(inspect.signature(pyoktra.Error("M", "D", 1, "m").code)) == "()"
    assert str(inspect.signature(pyoktra.Logging.log)) == "(self, /, level, message)"
    assert str(inspect.signature(pyoktra.LoggerReport)) == "(level=0)"
    assert str(inspect.signature(pyoktra.Float16.to_float)) == "(v)"


def test_help_shows_signatures():
    text = pydoc.render_doc(pyoktra.Error, renderer=pydoc.plaintext)
    assert "A class used to represent an error raised by Oktra." in text
    assert "parse(description)" in text
    assert "explained(self, /)" in text
    text = pydoc.render_doc(pyoktra.LoggerReport, renderer=pydoc.plaintext)
    assert "LoggerReport(level=0)" in text


def test_keyword_arguments_follow_the_signatures():
    report = pyoktra.LoggerReport(level=0)
    report.logging().log(level=30, message="m")
    assert report.messages() == ["WNG:m"]
    assert pyoktra.Float16.from_float(v=1.0) == 15360
    assert pyoktra.Error(module="M", domain="D", code=2, message="x").code() == 2
