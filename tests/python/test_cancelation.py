import pyoktra


def test_flag_goes_once_to_requested():
    cancelation = pyoktra.Cancelation()
    assert cancelation.requested() is False
    assert cancelation.cancel() is None
    assert cancelation.requested() is True
    cancelation.cancel()
    assert cancelation.requested() is True


def test_arguments_are_ignored():
    assert pyoktra.Cancelation(1, x=2).requested() is False


def test_objects_are_independent():
    a, b = pyoktra.Cancelation(), pyoktra.Cancelation()
    a.cancel()
    assert not b.requested()
