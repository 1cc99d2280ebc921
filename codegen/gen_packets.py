"""Writes the RPC packets of codegen/packets.py out as C++: their kinds, classes, descriptions,
table of IDs and names, return expectations, and the matching of each operation of
codegen/operations.py with its call packet that the side clients, the side server, the test peer
and the service's callbacks use.

The checks that hold the packet list and the operation lists together run here, when the files
are written: every operation of Databasing and CommitDatabasing but close and isClosed, and every
operation of AttachmentGetting and AttachmentMutating, has exactly one call packet in its
protocol, and every call that names an operation names one of its protocol's interfaces; and
every field names a form that src/rpc/Oktra_RPCPacketForms.h defines, so that a wrong one is
refused here by its row rather than by the compiler in the generated code.
"""

import re
from pathlib import Path

import operations
import packets as description

PACKETS = description.PACKETS
# The field forms a packet may name: the RPCForm<Form> structs this header defines.
FORMS_HEADER = "src/rpc/Oktra_RPCPacketForms.h"
FORM_DEFINITION = re.compile(r"^OKTRA_RPC_FORM\((\w+),", re.MULTILINE)
BITS = {"C": "rpcInRemoteCommitDatabasing", "D": "rpcInRemoteDatabasing", "S": "rpcInRemoteService"}
# Operations that act on the client's own socket: no packet.
LOCAL_OPERATIONS = ("close", "isClosed")


def fail(message):
    raise SystemExit(f"codegen/packets.py: {message}")


def forms():
    """The field forms the forms header defines, read from the tree beside codegen/."""
    return set(FORM_DEFINITION.findall((Path(__file__).resolve().parents[1] / FORMS_HEADER).read_text()))


def check_rows():
    defined = forms()
    seen = {}
    for packet in PACKETS:
        for column, value in (("class", packet.cls), ("name", packet.name), ("packet ID", packet.packet_id)):
            if (column, value) in seen:
                fail(f"{packet.cls} repeats the {column} of {seen[column, value]}")
            seen[column, value] = packet.cls
        if packet.role not in description.ROLES:
            fail(f"{packet.cls} has no role {packet.role}")
        if not packet.protocols or set(packet.protocols) - set(description.PROTOCOLS):
            fail(f"{packet.cls} names protocols {packet.protocols}")
        if packet.answer != "NoAnswer" and not any(p.cls == packet.answer for p in PACKETS):
            fail(f"{packet.cls} answers with {packet.answer}, which is no packet")
        for form, name in packet.fields:
            if form not in defined:
                fail(f"{packet.cls} carries {name} as {form}, a field form {FORMS_HEADER} does not define")


def bits(packet):
    return " | ".join(BITS[p] for p in packet.protocols)


def calls(protocol):
    return [p for p in PACKETS if p.role == "Call" and protocol in p.protocols]


def value_type(form):
    return f"RPCForm{form}::Value"


# The interfaces whose operations travel as call packets, and the protocol of each.
INTERFACES = {"Databasing": "D", "CommitDatabasing": "C", "AttachmentGetting": "S", "AttachmentMutating": "S"}


def interface_operations():
    """{interface: [operations.Op, ...]}, each interface's operations in its order."""
    return {"Databasing": operations.DATABASING, "CommitDatabasing": operations.COMMIT_DATABASING,
            "AttachmentGetting": operations.ATTACHMENT_GETTING, "AttachmentMutating": operations.ATTACHMENT_MUTATING}


def parameters(op):
    return ", ".join(f"{kind} {name}" for kind, name in op.parameters)


def arguments(op):
    return ", ".join(name for _, name in op.parameters)


def check_operations(interfaces):
    for protocol in dict.fromkeys(INTERFACES.values()):
        served = [interface for interface, p in INTERFACES.items() if p == protocol]
        names = {op.name: interface for interface in served for op in interfaces[interface]}
        named = [p.operation for p in calls(protocol) if p.operation]
        for name, interface in names.items():
            count = named.count(name)
            if name in LOCAL_OPERATIONS and count:
                fail(f"{name} of {interface} acts on the client alone, yet has a call packet")
            if name not in LOCAL_OPERATIONS and count != 1:
                fail(f"{name} of {interface} has {count} call packets in \"{description.PROTOCOLS[protocol]}\"")
        for name in named:
            if name not in names:
                fail(f"a call packet of \"{description.PROTOCOLS[protocol]}\" names {name}, no operation of "
                     f"{' or '.join(served)}")
    for op in interfaces["AttachmentMutating"]:
        if (op.operand or "AtPath") not in OPERAND_VALUE:
            fail(f"{op.name} checks its operand as {op.operand}, which no callback hands over")


# The rpc layer.

def kinds_header():
    rows = "\n".join(f"    {p.cls}," for p in PACKETS)
    return f"""#pragma once
// The kinds of the RPC packets, one per row of the packet list (codegen/packets.py), in its order.

#include <cstddef>
#include <cstdint>

namespace Oktra {{

enum class RPCPacketKind : uint8_t {{
{rows}
}};
inline constexpr size_t rpcPacketKindCount = {len(PACKETS)};

}}  // namespace Oktra
"""


def class_declaration(p):
    fields = p.fields
    c = f"RPCPacket{p.cls}"
    parameters = ", ".join(f"{value_type(f)} {n}" for f, n in fields)
    references = "".join(f", const {value_type(f)}& {n}" for f, n in fields)
    accessors = "".join(f"    const {value_type(f)}& {n}() const {{ return {n}_; }}\n" for f, n in fields)
    members = "".join(f"    {value_type(f)} {n}_;\n" for f, n in fields)
    constructor = "".join(f", {value_type(f)} {n}" for f, n in fields)
    return f"""class {c} final : public RPCPacket {{
    struct Private {{
        explicit Private() = default;
    }};

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::{p.cls};
    using Answer = RPCPacket{p.answer};
    static const UUId& classPacketId();
    static std::shared_ptr<{c}> make({parameters});
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing{references});
    std::string description() const final;
{accessors}    // Through make() only.
    explicit {c}(Private{constructor});
{"" if not fields else chr(10) + "private:" + chr(10) + "    friend struct RPCPacketAccess;" + chr(10) + members}}};
"""


def packets_header():
    forwards = "\n".join(f"class RPCPacket{p.cls};" for p in PACKETS)
    classes = "\n".join(class_declaration(p) for p in PACKETS)
    return f"""#pragma once
// The {len(PACKETS)} packet classes of the packet list. Each class RPCPacket<Class> has, for the fields
// of its row in wire order:
//   make(fields...)   a new packet; blobs, strings, sets and vectors are moved in
//   decode(reading)   the decoder the protocols register: reads the fields from a payload and
//                     makes the packet; bytes after the last field are ignored
//   encode(writing)   writes the fields in wire order
//   encodeFields(writing, fields...)
//                     the same from values the caller holds: a call sent without a packet
//   <field>()         each field
//   kind, Answer      its kind, and for a call the class of its answer
//   classPacketId()   the packet ID of the class

#include <memory>
#include <string>

#include "Oktra_RPCPacket.h"
#include "Oktra_RPCPacketForms.h"

namespace Oktra {{

// The answer of a call that no part of the system fixes, and of packets that are no call.
class RPCPacketNoAnswer;

{forwards}

{classes}
}}  // namespace Oktra
"""


def class_definition(p):
    c = f"RPCPacket{p.cls}"
    fields = p.fields
    parameters = ", ".join(f"{value_type(f)} {n}" for f, n in fields)
    references = "".join(f", const {value_type(f)}& {n}" for f, n in fields)
    constructor = "".join(f", {value_type(f)} {n}" for f, n in fields)
    initializers = "".join(f", {n}_(std::move({n}))" for f, n in fields)
    forwarded = "".join(f", std::move({n})" for f, n in fields)
    if fields:
        reads = "    RPCFieldReading fields{reading, kind, nullptr};\n"
        reads += "".join(f"    auto {n} = RPCForm{f}::read(fields);\n" for f, n in fields)
        decode = f"{reads}    return make({', '.join(f'std::move({n})' for f, n in fields)});"
    else:
        decode = "    return make();"
    writes = "".join(f"    RPCForm{f}::write(writing, {n});\n" for f, n in fields)
    members = "".join(f", {n}_" for f, n in fields)
    return f"""{c}::{c}(Private{constructor}) : RPCPacket(kind){initializers} {{}}
const UUId& {c}::classPacketId() {{ return rpcPacketInfo(kind).packetId; }}
std::shared_ptr<{c}> {c}::make({parameters}) {{
    return std::shared_ptr<{c}>(new {c}(Private{{}}{forwarded}));
}}
std::shared_ptr<RPCPacket> {c}::decode(const std::shared_ptr<StreamReading>&{" reading" if fields else ""}) {{
{decode}
}}
void {c}::encode(const std::shared_ptr<StreamWriting>& writing) const {{ encodeFields(writing{members}); }}
void {c}::encodeFields(const std::shared_ptr<StreamWriting>&{" writing" if fields else ""}{references}) {{
{writes}}}
"""


def packets_source():
    definitions = "\n".join(class_definition(p) for p in PACKETS)
    infos = "\n".join(f'        {{RPCPacketKind::{p.cls}, UUId("{p.packet_id}"), "{p.name}", {bits(p)}, "{p.operation}", '
                      f'&RPCPacket{p.cls}::decode}},' for p in PACKETS)
    return f"""#include "Oktra_RPCPackets.h"

#include <vector>

#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {{

// The fields are read into locals one statement each, so in wire order. `make` allocates the
// packet apart from its count: make_shared's block per class costs a third of this file's
// build. The descriptions are defined in Oktra_RPCPacketDescriptions.cpp.

{definitions}
namespace {{

// The rows as the runtime sees them, the packet IDs parsed once. Never destroyed: a packet may
// still be described while other statics are torn down.
const std::vector<RPCPacketInfo>& infos() {{
    static const auto* rows = new std::vector<RPCPacketInfo>{{
{infos}
    }};
    return *rows;
}}

// Parsed when the library loads, before any packet exists.
[[maybe_unused]] const std::vector<RPCPacketInfo>& loaded = infos();

}}  // namespace

const RPCPacketInfo& rpcPacketInfo(RPCPacketKind kind) {{
    return infos()[static_cast<size_t>(kind)];
}}

const RPCPacketInfo* rpcPacketInfos() {{
    return infos().data();
}}

}}  // namespace Oktra
"""


def descriptions_source():
    definitions = "\n".join(f"std::string RPCPacket{p.cls}::description() const {{ return {p.description}; }}"
                            for p in PACKETS)
    return f"""// The descriptions of the packets, apart from their other members: a translation unit of their
// own builds beside the other in parallel.

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_EnumNames.h"
#include "Oktra_RPCPackets.h"

namespace Oktra {{

{definitions}

}}  // namespace Oktra
"""


def answers():
    return [p for p in PACKETS if p.role in ("Return", "ReturnNothing")]


def expectations_header():
    declarations = "\n".join(
        (f"RPCValueOf<RPCPacket{p.cls}>" if p.role == "Return" else "void") +
        f" expect{p.cls}(const std::shared_ptr<RPCPacket>& answer);" for p in answers())
    structs = "\n".join(
        f"template <> struct RPCExpectation<RPCPacket{p.cls}> {{ static auto take(const std::shared_ptr<RPCPacket>& answer) "
        f"{{ return expect{p.cls}(answer); }} }};" for p in answers())
    return f"""#pragma once
// The return expectations: what a caller does with the answer of a call. Each takes the answer
// and, when it is of the expected class, returns the value it carries (moved out: the answer is
// about to be dropped); a ThrowError answer throws the Error it carries, with the host, process,
// component, domain, code and message of the peer that raised it; any other answer throws
// RPCErrors 10 (component "Oktra.RPCSideClientCall"). One function per answer class of the
// packet list: expectReturnBlob, expectReturnBool, ..., expectReturnVoid.

#include <memory>
#include <type_traits>
#include <utility>

#include "Oktra_RPCPackets.h"

namespace Oktra {{

// What an answer class carries.
template <class Packet>
using RPCValueOf = std::decay_t<decltype(std::declval<const Packet&>().value())>;

{declarations}

// The expectation of an answer class, for code that holds the class: RPCExpectation<Answer>::take.
template <class Answer>
struct RPCExpectation;
{structs}

}}  // namespace Oktra
"""


def expectations_source():
    definitions = "\n".join(
        (f"RPCValueOf<RPCPacket{p.cls}> expect{p.cls}(const std::shared_ptr<RPCPacket>& answer) {{\n"
         f"    return std::move(RPCPacketAccess::value(expected<RPCPacket{p.cls}>(answer)));\n}}"
         if p.role == "Return" else
         f"void expect{p.cls}(const std::shared_ptr<RPCPacket>& answer) {{ expected<RPCPacket{p.cls}>(answer); }}")
        for p in answers())
    return f"""#include "Oktra_RPCReturnExpectations.h"

#include "Oktra_Constants.h"
#include "Oktra_RPCErrors.h"

namespace Oktra {{

// Moves a carried value out of an answer; the one place outside a packet that touches its fields.
struct RPCPacketAccess {{
    template <class Packet>
    static auto& value(Packet& packet) {{
        return packet.value_;
    }}
}};

namespace {{

template <class Packet>
Packet& expected(const std::shared_ptr<RPCPacket>& answer) {{
    if (answer->kind() == Packet::kind) return static_cast<Packet&>(*answer);
    if (const auto* thrown = answer->as<RPCPacketThrowError>()) throw thrown->error();
    throw RPCErrors::makeExpectedReturnPacketError(Components::RPCSideClientCall, rpcPacketInfo(Packet::kind).name,
                                                   answer->name());
}}

}}  // namespace

{definitions}

}}  // namespace Oktra
"""


def descriptions(name):
    """The descriptions a file of outputs() is written from: the packets alone, but for the
    remote layer's matching of operations with their calls and its drivers' forwarders."""
    if name.startswith("src/remote/Oktra_RemoteDriverForwarders."):
        return ("operations.py",)
    if name.startswith("src/remote/"):
        return ("packets.py", "operations.py")
    return ("packets.py",)


def outputs():
    check_rows()
    interfaces = interface_operations()
    check_operations(interfaces)
    return {
        "src/rpc/Oktra_RPCPacketKinds.h": kinds_header(),
        "src/rpc/Oktra_RPCPackets.h": packets_header(),
        "src/rpc/Oktra_RPCPackets.cpp": packets_source(),
        "src/rpc/Oktra_RPCPacketDescriptions.cpp": descriptions_source(),
        "src/rpc/Oktra_RPCReturnExpectations.h": expectations_header(),
        "src/rpc/Oktra_RPCReturnExpectations.cpp": expectations_source(),
    } | remote_outputs(interfaces) | remote_driver_outputs(interfaces) | test_outputs()


# The remote layer.

SIDES = {"Databasing": "D", "CommitDatabasing": "C"}


def call_of(interface, name):
    return next(p for p in calls(SIDES[interface]) if p.operation == name)


def calls_header(interface, family):
    protocol = SIDES[interface]
    namespace = f"{interface}Calls"
    served = [p for p in calls(protocol) if p.operation]
    names = "\n".join(f'    "{op.name}",' for op in family)
    members = "\n".join(f"    &{interface}::{op.name}," for op in family)
    specializations = "\n".join(
        f"template <> struct Operation<RPCPacket{p.cls}> {{\n"
        f"    static constexpr auto member = &{interface}::{p.operation};\n"
        f"    static auto arguments(const RPCPacket{p.cls}&{' packet' if p.fields else ''}) {{ return std::forward_as_tuple("
        + ", ".join(f"packet.{n}()" for _, n in p.fields) + "); }\n};" for p in served)
    cases = "\n".join(f"        case RPCPacketKind::{p.cls}: return serving.serve(static_cast<const RPCPacket{p.cls}&>(call));"
                      for p in calls(protocol))
    return f"""#pragma once
// The operations of {interface} matched with their call packets of
// "{description.PROTOCOLS[protocol]}", so that neither end of that protocol writes an operation out by
// hand: the serving end answers every call through serveCall, the side client sends every
// operation as its call (Oktra_RemoteSideClientOperations.h).

#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_{interface}.h"
#include "Oktra_RPCPackets.h"

namespace Oktra::{namespace} {{

// The operations, in the interface's order, and their members.
inline constexpr std::string_view operationNames[] = {{
{names}
}};
inline constexpr size_t operationCount = std::size(operationNames);
inline constexpr auto members = std::make_tuple(
{members.rstrip(",")});

// The operation a call packet stands for: its member, and the packet's fields as its arguments,
// in wire order. None for the calls of no operation.
template <class Packet>
struct Operation;
{specializations}

// The answer of `serving.serve(packet)` for every call of the protocol, as the call's class; null
// for a packet that is no call of it.
template <class Serving>
std::shared_ptr<RPCPacket> serveCall(Serving& serving, const RPCPacket& call) {{
    switch (call.kind()) {{
{cases}
        default:
            return nullptr;
    }}
}}

}}  // namespace Oktra::{namespace}
"""


def side_client_templates(interfaces):
    head = operations.DATABASING_HEAD
    own = {interface: [op for op in interfaces[interface] if op not in head] for interface in SIDES}
    declare = lambda ops: "\n".join(f"    {op.result} {op.name}({parameters(op)}) override;" for op in ops)

    def define(owner, template, interface, op):
        if op.name == "close":
            body = "self().connection()->close();"
        elif op.name == "isClosed":
            body = "return self().connection()->isClosed();"
        else:
            packet = call_of(interface, op.name).cls
            body = (f"return RemoteCalls::Remote<Client, RPCPacket{packet}>::run(self(), std::forward_as_tuple("
                    f"{arguments(op)}));")
        return f"{template}\n{op.result} {owner}::{op.name}({parameters(op)}) {{ {body} }}"

    head_definitions = "\n".join(
        define("RemoteSideClientHead<Interface, Client>", "template <class Interface, class Client>", "Databasing", op)
        for op in head)
    own_classes, own_definitions = [], []
    for interface, family in own.items():
        own_classes.append(f"""template <class Client>
class {interface}RemoteSideClient : public RemoteSideClientHead<{interface}, Client> {{
public:
{declare(family)}

private:
    Client& self() {{ return static_cast<Client&>(*this); }}
}};
""")
        own_definitions += [define(f"{interface}RemoteSideClient<Client>", "template <class Client>", interface, op)
                            for op in family]
    declarations = f"""#pragma once
// The operations of the two database interfaces as their side clients send them, written once
// for both: each runs RemoteCalls::Remote<Client, its call packet> (Oktra_RemoteCalls.h), which a
// client specializes where an operation does more than one exchange of its arguments; close and
// isClosed act on the client's own connection. RemoteSideClientHead holds the operations the two
// interfaces share; a side client derives from <Interface>RemoteSideClient<itself>. The members
// are defined in Oktra_RemoteSideClientOperationsDefinitions.h, which a side client's own file
// includes after its specializations and instantiates for the client alone.

#include "Oktra_CommitDatabasing.h"
#include "Oktra_Databasing.h"

namespace Oktra {{

template <class Interface, class Client>
class RemoteSideClientHead : public Interface {{
public:
{declare(head)}

private:
    Client& self() {{ return static_cast<Client&>(*this); }}
}};

{chr(10).join(own_classes)}
}}  // namespace Oktra
"""
    definitions = f"""#pragma once
// The members of Oktra_RemoteSideClientOperations.h. Included by a side client's own file only,
// after its specializations of RemoteCalls::Remote, which instantiates them for that client.

#include <tuple>

#include "Oktra_RPCConnection.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RemoteCalls.h"
#include "Oktra_RemoteSideClientOperations.h"

namespace Oktra {{

{head_definitions}

{chr(10).join(own_definitions)}

}}  // namespace Oktra
"""
    return declarations, definitions


def remote_outputs(interfaces):
    declarations, definitions = side_client_templates(interfaces)
    return {
        "src/remote/Oktra_DatabasingCalls.h": calls_header("Databasing", interfaces["Databasing"]),
        "src/remote/Oktra_CommitDatabasingCalls.h": calls_header("CommitDatabasing", interfaces["CommitDatabasing"]),
        "src/remote/Oktra_RemoteSideClientOperations.h": declarations,
        "src/remote/Oktra_AttachmentCallbacks.h": callbacks_header(interfaces),
        "src/remote/Oktra_RemoteSideClientOperationsDefinitions.h": definitions,
    }


def test_outputs():
    visits = "\n".join(f"    visit.template operator()<Oktra::RPCPacket{p.cls}>();" for p in PACKETS)
    return {"tests/cpp/rpc/rpc_packet_classes.h": f"""#pragma once
// Every packet class, in list order, for tests that check a property of each.

#include "Oktra_RPCPackets.h"

namespace RPCTest {{

// visit.template operator()<RPCPacket<Class>>() for every class.
template <class Visit>
void forEachPacketClass(Visit&& visit) {{
{visits}
}}

}}  // namespace RPCTest
"""}


# The callbacks of an attachment function: the "RemoteService" calls of an operation.

# What a value checked as each operand kind is handed to the operation as.
OPERAND_VALUE = {"Set": "ValueSet::cast(o.value)", "MapKeys": "ValueSet::cast(o.value)",
                 "Map": "ValueMap::cast(o.value)", "AtPath": "o.value", "XArrayElement": "o.value"}


def callback_case(packet, body):
    return (f"case RPCPacketKind::{packet.cls}: {{\n"
            f"    const auto& packet = static_cast<const RPCPacket{packet.cls}&>(callback);\n{body}}}")


def getting_case(packet):
    arguments = ["attachment"] + [f"serving.key(*attachment, packet.{n}())" for _, n in packet.fields if n == "key"]
    result = f"state.{packet.operation}({', '.join(arguments)})"
    answer = f"serving.encoded({result})" if packet.answer == "ReturnValue" else f"RPCPacket{packet.answer}::make({result})"
    return callback_case(packet, f"    const auto attachment = serving.attachment(packet.attachment());\n"
                                 f"    return {answer};\n")


def mutating_case(packet, operand):
    named = {"attachment": "o.attachment", "key": "o.key", "path": "o.path", "type": None,
             "value": OPERAND_VALUE[operand]}
    arguments = [named.get(n, f"packet.{n}()") for _, n in packet.fields]
    return callback_case(packet, f"    const auto o = serving.operands(packet, PathOperand::{operand});\n"
                                 f"    state.{packet.operation}({', '.join(a for a in arguments if a)});\n"
                                 f"    return true;\n")


def callbacks_header(interfaces):
    # check_operations has matched each operation with its one callback.
    callbacks = {p.operation: p for p in calls("S") if p.operation}
    getting = "\n".join(getting_case(callbacks[op.name]) for op in interfaces["AttachmentGetting"])
    # A mutation without operand kind is checked as one at the path.
    mutating = "\n".join(mutating_case(callbacks[op.name], op.operand or "AtPath")
                         for op in interfaces["AttachmentMutating"])
    return f"""#pragma once
// The callbacks of an attachment function: the calls of "RemoteService" that stand for an
// operation of AttachmentGetting or AttachmentMutating, each served on the caller's state with
// the operands `serving` checks (ServiceRemoteRPCSideClient): the attachment, the key, and where
// the call carries them, the path and the value, checked as the operand kind of the operation.

#include <memory>

#include "Oktra_AttachmentMutating.h"
#include "Oktra_PathOperand.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueSet.h"

namespace Oktra::AttachmentCallbacks {{

// The answer of a getting callback; null for a packet that is none.
template <class Serving>
std::shared_ptr<RPCPacket> serveGetting(const Serving& serving, AttachmentGetting& state, const RPCPacket& callback) {{
    switch (callback.kind()) {{
{getting}
        default:
            return nullptr;
    }}
}}

// Serves a mutating callback; false for a packet that is none.
template <class Serving>
bool serveMutating(const Serving& serving, AttachmentMutating& state, const RPCPacket& callback) {{
    switch (callback.kind()) {{
{mutating}
        default:
            return false;
    }}
}}

}}  // namespace Oktra::AttachmentCallbacks
"""


# The remote drivers: each operation forwarded to the driver's side client.

REMOTE_DRIVERS = {"Databasing": ("DatabaseRemote", "DatabaseRemoteRPCSideClient"),
                  "CommitDatabasing": ("CommitDatabaseRemote", "CommitDatabaseRemoteRPCSideClient")}


def remote_driver_outputs(interfaces):
    classes, definitions = [], []
    for interface, (driver, side_client) in REMOTE_DRIVERS.items():
        base = f"{driver}Forwarders"
        family = interfaces[interface]
        declarations = "\n".join(f"    {op.result} {op.name}({parameters(op)}) override;" for op in family)
        classes.append(f"""class {base} : public {interface} {{
public:
{declarations}

    const std::shared_ptr<{side_client}>& sideClient() const {{ return sideClient_; }}

protected:
    explicit {base}(std::shared_ptr<{side_client}> sideClient) : sideClient_(std::move(sideClient)) {{}}

    const std::shared_ptr<{side_client}> sideClient_;
}};
""")
        definitions += [f"{op.result} {base}::{op.name}({parameters(op)}) {{ return sideClient_->{op.name}({arguments(op)}); }}"
                        for op in family]
    forwards = "\n".join(f"class {side_client};" for _, side_client in REMOTE_DRIVERS.values())
    includes = "\n".join(f'#include "Oktra_{side_client}.h"' for _, side_client in REMOTE_DRIVERS.values())
    return {"src/remote/Oktra_RemoteDriverForwarders.h": f"""#pragma once
// The operations of the remote drivers, each forwarded as it is to the driver's side client,
// which sends it: the bases of DatabaseRemote and CommitDatabaseRemote.

#include <memory>
#include <utility>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_Databasing.h"

namespace Oktra {{

{forwards}

{chr(10).join(classes)}
}}  // namespace Oktra
""", "src/remote/Oktra_RemoteDriverForwarders.cpp": f"""#include "Oktra_RemoteDriverForwarders.h"

{includes}

namespace Oktra {{

{chr(10).join(definitions)}

}}  // namespace Oktra
"""}
