"""A first look at pyoktra."""
import pyoktra

print("pyoktra", pyoktra.version())
