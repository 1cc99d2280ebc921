import os
import socket

import pytest

import pyoktra


def test_fields_and_texts():
    error = pyoktra.Error("M", "D", 7, "x")
    assert error.code() == 7
    assert error.component() == "M"
    assert error.domain() == "D"
    assert error.message() == "x"
    assert error.explained() == (
        f"The process {error.process_name()} on host {error.hostname()} has raised an exception in "
        "the component M shouting x [D:7].")


@pytest.mark.parametrize("code", [-2, -1, 0, 2**31 - 1, -2**31])
def test_any_code_is_an_ordinary_value(code):
    assert pyoktra.Error("M", "D", code, "m").code() == code


@pytest.mark.parametrize("args", [
    (1, "D", 7, "m"),            # module not a str
    ("M", "D", "7", "m"),        # code not an int
    ("M", "D", 2**31, "m"),      # code beyond 32 bits
    ("M", "D", 7),               # missing message
])
def test_constructor_refuses(args):
    with pytest.raises((TypeError, OverflowError)):
        pyoktra.Error(*args)


def test_texts_keep_every_character():
    error = pyoktra.Error("M", "D", 1, "a b ünï")
    assert error.message() == "a b ünï"
    # A text argument holds no NUL.
    with pytest.raises(ValueError, match="^embedded null character$"):
        pyoktra.Error("M", "D", 1, "a\x00b")
    with pytest.raises(UnicodeEncodeError):
        pyoktra.Error("M", "D", 1, "\udc80")


def test_parse():
    error = pyoktra.Error.parse("[p@h]:M:D:7:a:b")
    assert isinstance(error, pyoktra.Error)
    assert (error.process_name(), error.hostname(), error.component(), error.domain(), error.code(),
            error.message()) == ("p", "h", "M", "D", 7, "a:b")


@pytest.mark.parametrize("text", [
    "",
    "[p@h]:M:D:7:",        # empty message: four parts only
    "p@h:M:D:7:m",         # no brackets
    "[p@h@x]:M:D:7:m",     # a second @
    "[ph]:M:D:7:m",
])
def test_parse_of_wrong_shapes_gives_none(text):
    assert pyoktra.Error.parse(text) is None


@pytest.mark.parametrize("code, expected", [
    ("x", "exception invalid stoi argument"),
    ("99999999999", "exception stoi argument out of range"),
])
def test_parse_of_a_bad_code_raises(code, expected):
    with pytest.raises(pyoktra.OktraError) as raised:
        pyoktra.Error.parse(f"[p@h]:M:D:{code}:m")
    assert str(raised.value) == expected


def test_parse_round_trips_a_raised_text():
    with pytest.raises(pyoktra.OktraError) as raised:
        pyoktra.Error.parse("[p@h]:M:D:x:m")
    assert pyoktra.Error.parse(str(raised.value)) is None  # "exception ..." has no error shape


def test_process_name():
    before = pyoktra.Error("M", "D", 1, "m")
    if not before.process_name().startswith("pid("):
        pytest.skip("the process name was already set by another test")
    assert before.process_name() == f"pid({os.getpid()})"
    pyoktra.Error.set_process_name("tester")
    try:
        assert pyoktra.Error("M", "D", 1, "m").process_name() == "tester"
        assert before.process_name() == f"pid({os.getpid()})"
    finally:
        pyoktra.Error.set_process_name(f"pid({os.getpid()})")


def test_hostname_is_the_machines():
    assert pyoktra.Error("M", "D", 1, "m").hostname() == socket.gethostname()


def test_identity_semantics():
    a = pyoktra.Error("M", "D", 1, "m")
    b = pyoktra.Error("M", "D", 1, "m")
    assert a != b and a == a
    assert hash(a) != hash(b)
