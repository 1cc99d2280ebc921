import hashlib
import os
import zlib

import pytest

import pyoktra

MESSAGES = [b"", b"abc", b"a\x00b", bytes(range(256)), os.urandom(1000)] + [
    b"x" * n for n in (55, 56, 63, 64, 65, 71, 72, 73, 103, 104, 105, 135, 136, 137, 143, 144, 145, 100_000)
]


def crc32(data):
    return zlib.crc32(data).to_bytes(4, "big")


# (class, constructor arguments, name, reference digest, digest size, block size)
HASHERS = [
    (pyoktra.HashCRC32, (), "crc32", crc32, 4, 1),
    (pyoktra.HashMD5, (), "md5", lambda d: hashlib.md5(d).digest(), 16, 64),
    (pyoktra.HashSHA1, (), "sha1", lambda d: hashlib.sha1(d).digest(), 20, 64),
    (pyoktra.HashSHA256, (), "sha256", lambda d: hashlib.sha256(d).digest(), 32, 64),
    (pyoktra.HashSHA3, (), "sha3_256", lambda d: hashlib.sha3_256(d).digest(), 32, 136),
    (pyoktra.HashSHA3, ("224",), "sha3_224", lambda d: hashlib.sha3_224(d).digest(), 28, 144),
    (pyoktra.HashSHA3, ("256",), "sha3_256", lambda d: hashlib.sha3_256(d).digest(), 32, 136),
    (pyoktra.HashSHA3, ("384",), "sha3_384", lambda d: hashlib.sha3_384(d).digest(), 48, 104),
    (pyoktra.HashSHA3, ("512",), "sha3_512", lambda d: hashlib.sha3_512(d).digest(), 64, 72),
]
IDS = [f"{cls.__name__}{args}" for cls, args, *_ in HASHERS]


@pytest.mark.parametrize("cls, args, name, reference, digest_size, block_size", HASHERS, ids=IDS)
def test_against_python(cls, args, name, reference, digest_size, block_size):
    for data in MESSAGES:
        h = cls(*args)
        h.update(data)
        assert bytes(h.digest()) == reference(data)
        assert h.hexdigest() == reference(data).hex()
        once = cls.hash(data, *args) if cls is pyoktra.HashSHA3 else cls.hash(data)
        assert once == reference(data).hex()


@pytest.mark.parametrize("cls, args, name, reference, digest_size, block_size", HASHERS, ids=IDS)
def test_sizes_and_names(cls, args, name, reference, digest_size, block_size):
    h = cls(*args)
    assert h.name() == name
    assert h.digest_size() == digest_size
    assert h.block_size() == block_size
    assert len(h.hexdigest()) == 2 * digest_size
    hashing = h.hashing()
    assert isinstance(hashing, pyoktra.Hashing)
    assert (hashing.name(), hashing.digest_size(), hashing.block_size()) == (name, digest_size, block_size)


@pytest.mark.parametrize("cls, args, name, reference, digest_size, block_size", HASHERS, ids=IDS)
def test_stream_continues_after_a_digest(cls, args, name, reference, digest_size, block_size):
    h = cls(*args)
    h.update(b"ab")
    first = h.hexdigest()
    assert h.hexdigest() == first
    h.update(b"c")
    assert h.hexdigest() == reference(b"abc").hex()
    h.update(b"")
    assert h.hexdigest() == reference(b"abc").hex()
    h.reset()
    assert h.hexdigest() == reference(b"").hex()


@pytest.mark.parametrize("cls, args, name, reference, digest_size, block_size", HASHERS, ids=IDS)
def test_interface_shares_the_running_state(cls, args, name, reference, digest_size, block_size):
    h = cls(*args)
    hashing = h.hashing()
    hashing.update(b"ab")
    h.update(b"c")
    assert h.hexdigest() == hashing.hexdigest() == reference(b"abc").hex()
    assert bytes(hashing.digest()) == reference(b"abc")
    hashing.reset()
    assert h.hexdigest() == reference(b"").hex()
    del h
    hashing.update(b"abc")  # the interface keeps the hasher alive
    assert hashing.hexdigest() == reference(b"abc").hex()


@pytest.mark.parametrize("buffer", [bytearray(b"abc"), memoryview(b"xabcx")[1:4], b"abc"])
def test_buffers(buffer):
    h = pyoktra.HashSHA256()
    h.update(buffer)
    assert h.hexdigest() == hashlib.sha256(b"abc").hexdigest()
    assert pyoktra.HashMD5.hash(blob=buffer) == hashlib.md5(b"abc").hexdigest()


def test_crc32_known_values():
    assert pyoktra.HashCRC32.hash(b"abc") == "352441c2"
    assert pyoktra.HashCRC32.hash(b"") == "00000000"
    assert pyoktra.HashCRC32.hash(b"123456789") == "cbf43926"
    h = pyoktra.HashCRC32()
    h.update(b"abc")
    assert bytes(h.digest()) == bytes([0x35, 0x24, 0x41, 0xC2])


@pytest.mark.parametrize("call", [
    lambda: pyoktra.HashSHA3("128"),
    lambda: pyoktra.HashSHA3("0256"),
    lambda: pyoktra.HashSHA3(" 256"),
    lambda: pyoktra.HashSHA3(bits="1"),
    lambda: pyoktra.HashSHA3.hash(b"", "1"),
    lambda: pyoktra.HashSHA3.hash(b"", bits=""),
])
def test_sha3_bits_refused(call):
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == "bits must be 224, 256, 384 or 512."


def test_sha3_bits_by_keyword_and_default():
    assert pyoktra.HashSHA3(bits="384").name() == "sha3_384"
    assert pyoktra.HashSHA3.hash(b"abc") == hashlib.sha3_256(b"abc").hexdigest()
    assert pyoktra.HashSHA3.hash(b"abc", bits="512") == hashlib.sha3_512(b"abc").hexdigest()


@pytest.mark.parametrize("call", [
    lambda: pyoktra.HashSHA3(256),
    lambda: pyoktra.HashMD5().update("abc"),
    lambda: pyoktra.HashMD5().update(None),
    lambda: pyoktra.HashMD5.hash(1),
    lambda: pyoktra.HashSHA1().update(),
])
def test_argument_errors(call):
    with pytest.raises(TypeError):
        call()


def test_constructors_ignore_arguments():
    assert pyoktra.HashMD5(1, 2).hexdigest() == hashlib.md5(b"").hexdigest()
    assert pyoktra.HashCRC32(x=1).name() == "crc32"


def test_hashing_is_only_an_interface():
    with pytest.raises(TypeError):
        pyoktra.Hashing()
    hashing = pyoktra.HashSHA1().hashing()
    assert not hasattr(hashing, "hash")
    assert not hasattr(hashing, "hashing")


def test_crc32_of_every_length_and_split_matches_zlib():
    # Long runs are folded with carry-less multiplication where the processor has it and the
    # rest goes through zlib: every length around the block sizes, whole and in pieces.
    data = os.urandom(1 << 12) + bytes(1 << 12)
    for n in list(range(0, 200)) + [255, 256, 1000, 4095, 4096, 4097, len(data)]:
        expected = crc32(data[:n])
        for piece in (n or 1, 1, 15, 64, 100):
            h = pyoktra.HashCRC32()
            for i in range(0, n, piece):
                h.update(data[i:min(i + piece, n)])
            assert bytes(h.digest()) == expected, (n, piece)
