import math
import struct

import pytest

import pyoktra

Float16 = pyoktra.Float16


@pytest.mark.parametrize("value, pattern", [
    (1.0, 15360), (-2.0, 49152), (-0.0, 32768), (0.1, 11878),
    (65504.0, 31743), (65519.0, 31743), (65520.0, 31743), (1e10, 31743), (1e38, 31743),
    (1e39, 31744), (math.inf, 31744), (-math.inf, 64512), (math.nan, 32256),
    (1e-05, 0), (2**-14, 1024), (1.0 + 1.9 * 2**-10, 15361), (3, 16896),
])
def test_from_float(value, pattern):
    assert Float16.from_float(value) == pattern


@pytest.mark.parametrize("pattern, value", [
    (15360, 1.0), (31743, 65504.0), (1024, 2**-14), (70000, Float16.to_float(4464)),
    (1, 2**-24), (1023, 1023 * 2**-24), (32769, -2**-24),
])
def test_to_float(pattern, value):
    assert Float16.to_float(pattern) == value


def test_special_patterns():
    assert math.isinf(Float16.to_float(31744))
    assert math.isnan(Float16.to_float(32256))
    assert math.isnan(Float16.to_float(-1))
    zero = Float16.to_float(32768)
    assert zero == 0.0 and math.copysign(1.0, zero) == -1.0


def test_agrees_with_struct_on_every_normal_pattern():
    for pattern in range(65536):
        exponent = (pattern >> 10) & 0x1F
        if exponent == 31:
            continue
        expected = struct.unpack("<e", struct.pack("<H", pattern))[0]
        assert Float16.to_float(pattern) == expected, pattern
        if exponent != 0 or pattern & 0x3FF == 0:
            assert Float16.from_float(expected) == pattern, pattern


@pytest.mark.parametrize("call", [
    lambda: Float16.from_float("1"),
    lambda: Float16.to_float(1.5),
    lambda: Float16.from_float(),
])
def test_argument_errors(call):
    with pytest.raises(TypeError):
        call()
