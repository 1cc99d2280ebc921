"""The Python method rows of the store and attachment operations (codegen/operations.py): for
each class that offers them, a function answering its rows, which the class's own file splices
into its method table beside its other methods."""

import operations as ops

# The files, by folder: (name, namespace, the includes of the definitions).
FILES = {
    "persistence": ("P_OktraStoreOperationMethods", "StoreOperationMethods", (
        "Oktra_BlobData.h", "Oktra_BlobGetting.h", "Oktra_CommitDatabase.h", "Oktra_CommitDatabaseRemote.h",
        "Oktra_CommitDatabaseSQLite.h", "Oktra_Database.h", "Oktra_DatabaseRemote.h", "Oktra_DatabaseSQLite.h",
        "P_OktraCommitDatabasingMethods.h", "P_OktraDatabasingMethods.h", "P_Oktra_BlobGetting.h",
        "P_Oktra_CommitDatabase.h", "P_Oktra_CommitDatabaseRemote.h", "P_Oktra_CommitDatabaseSQLite.h",
        "P_Oktra_CommitDatabasing.h", "P_Oktra_Database.h", "P_Oktra_DatabaseRemote.h", "P_Oktra_DatabaseSQLite.h",
        "P_Oktra_Databasing.h", "P_Oktra_PathArguments.h")),
    "structure": ("P_OktraAttachmentOperationMethods", "AttachmentOperationMethods", (
        "Oktra_AttachmentMutating.h", "P_OktraAttachmentGettingMethods.h", "P_OktraAttachmentMutatingMethods.h",
        "P_Oktra_AttachmentGetting.h", "P_Oktra_AttachmentMutating.h")),
}


def every_operation():
    seen, rows = set(), []
    for op in ops.DATABASING + ops.COMMIT_DATABASING + ops.ATTACHMENT_MUTATING:
        if id(op) not in seen:
            seen.add(id(op))
            rows.append(op)
    return rows


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def function_name(key):
    return key[0].lower() + key[1:]


def row(op, key, py):
    spec = ops.PY_CLASSES[key]
    name = py.name or op.python
    parameters = op.py_parameters if py.parameters is None else py.parameters
    text = f"{name}($self{', ' + parameters if parameters else ''})\n--\n\n{py.doc}"
    if py.body is None:
        body = f"&{spec['methods']}::Forward<{spec['wrapper']}, &{spec['target']}::{op.name}>::call"
    else:
        body = py.body.format(self=spec["wrapper"], target=spec["target"])
        if not body.startswith("&"):
            body = "&" + body
    if py.ignoring:
        return f"        ignoringArgumentsMethod<{body}>({quoted(name)}, {quoted(text)}),\n"
    return f"        method<{body}, {quoted(text)}>(),\n"


def rows_of(key):
    return [row(op, key, op.py[key]) for op in every_operation() if key in op.py]


def descriptions(name):
    """The descriptions a file of outputs() is written from."""
    return ("operations.py",)


def outputs():
    files = {}
    for folder, (stem, namespace, includes) in FILES.items():
        keys = [key for key, spec in ops.PY_CLASSES.items() if spec["folder"] == folder]
        declarations = "".join(
            f"// The operations of pyoktra.{key}.\n"
            f"std::array<PyMethodDef, {len(rows_of(key))}> {function_name(key)}();\n" for key in keys)
        files[f"python/{folder}/{stem}.h"] = (
            "#pragma once\n"
            "// The Python method rows of the operations each class offers, described in\n"
            "// codegen/operations.py; a class's file puts them in its method table.\n\n"
            "#include <array>\n\n#include \"P_Oktra_Object.h\"\n\n"
            f"namespace Oktra::Python::{namespace} {{\n\n{declarations}\n}}  // namespace Oktra::Python::{namespace}\n")
        definitions = "".join(
            f"std::array<PyMethodDef, {len(rows_of(key))}> {function_name(key)}() {{\n"
            f"    return {{\n{''.join(rows_of(key))}    }};\n}}\n\n" for key in keys)
        files[f"python/{folder}/{stem}.cpp"] = (
            f"#include \"{stem}.h\"\n\n" + "".join(f"#include \"{include}\"\n" for include in includes) +
            f"\nnamespace Oktra::Python::{namespace} {{\n\n{definitions}}}  // namespace Oktra::Python::{namespace}\n")
    return files
