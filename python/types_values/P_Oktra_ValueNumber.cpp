/*
 * Builds the Python classes for bool, the integers, float and double from one template and a table
 * of rows. Each row becomes a NumberRow specialization holding the texts, parser, encoder,
 * constants and fallback of one class. NumberTables makes the method and slot tables from it, and
 * the members of P_Oktra_ValueNumber read it for the spec, the constructor, the class constants
 * and the type code. The instantiations at the end turn the templates into concrete classes with a
 * register function each, so each class in that list needs a row.
 */
#include "P_Oktra_ValueNumber.h"

#include "Oktra_NumberParser.h"
#include "Oktra_Values.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

// Declared without a body, so a runtime class that has no row fails to compile instead of getting
// default behaviour.
template <class Runtime>
struct NumberRow;

// One row per class: its constructor keyword and documentation, the article and kind in the
// texts of cast and try_parse, the Python kind of encoded(), the parser of try_parse and the
// encoder of encoded(), the two class constants and the value of an omitted initial value.
#define OKTRA_NUMBER_ROW(Class, Code, Keyword, Doc, Kind, PythonKind, Parse, Encode, Constant0, Value0, Constant1, \
                         Value1, Fallback)                                                                         \
    template <>                                                                                                    \
    struct NumberRow<Class> {                                                                                      \
        static constexpr const char* name = "pyoktra." #Class;                                                     \
        static constexpr MethodText doc = Doc;                                                                     \
        static constexpr MethodText castDoc = "cast(value)\n--\n\nReturn " Kind " or raise.";                      \
        static constexpr MethodText tryParseDoc = "try_parse(string)\n--\n\nReturn " Kind " or None.";             \
        static constexpr MethodText encodedDoc = "encoded($self)\n--\n\nReturn a Python " PythonKind ".";          \
        static constexpr TypeCode code = TypeCode::Code;                                                           \
        static constexpr auto parse = Parse;                                                                       \
        static constexpr auto encode = Encode;                                                                     \
        static constexpr const char* constantNames[2] = {Constant0, Constant1};                                    \
        static std::shared_ptr<Class> constant(int index) {                                                        \
            return index == 0 ? Value0 : Value1;                                                                   \
        }                                                                                                          \
        static std::shared_ptr<Class> fallback() {                                                                 \
            return Fallback;                                                                                       \
        }                                                                                                          \
    };

// The arguments are joined to their neighbours as adjacent literals, so Keyword, Kind and Constant
// must be string literals. For ValueInt8 the documentation starts "ValueInt8(initial_value=None)"
// and the cast text becomes "Return an int8 or raise." The constructor is parsed against that
// first line, so changing Keyword changes the keyword Python callers must use. An integer row
// falls back to zero, the same value as its ZERO constant.
#define OKTRA_INTEGER_ROW(Class, Code, Keyword, Kind, Constant, Parse, Encode)                          \
    OKTRA_NUMBER_ROW(Class, Code, Keyword,                                                              \
                     #Class "(" Keyword "=None)\n--\n\nA class used to represent a value of type " Kind \
                            ".\nSeamless with a Python int.\n\nOr use Value.create(Type." Constant      \
                            " [, initial_value]).",                                                     \
                     "an " Kind, "int", Parse, Encode, "ZERO", Class::zero(), "ONE", Class::one(), Class::zero())

// Bool is written out in full because its constants are TRUE and FALSE rather than ZERO and ONE.
// Its fallback is the second constant, FALSE, while the other rows fall back to their first.
OKTRA_NUMBER_ROW(ValueBool, Bool, "value",
                 "ValueBool(value=None)\n--\n\nA class used to represent a value of type bool.\nSeamless with a "
                 "Python bool.\n\nOr use Value.create(Type.BOOL [, True|False]).",
                 "a bool", "bool", &tryParseBool, &P_OktraEncoder::encodeBool, "TRUE", ValueBool::trueValue(), "FALSE",
                 ValueBool::falseValue(), ValueBool::falseValue())
OKTRA_INTEGER_ROW(ValueUInt8, UInt8, "initial_value", "uint8", "UINT8", &tryParseUInt8, &P_OktraEncoder::encodeUInt8)
OKTRA_INTEGER_ROW(ValueUInt16, UInt16, "value", "uint16", "UINT16", &tryParseUInt16, &P_OktraEncoder::encodeUInt16)
OKTRA_INTEGER_ROW(ValueUInt32, UInt32, "initial_value", "uint32", "UINT32", &tryParseUInt32,
                  &P_OktraEncoder::encodeUInt32)
OKTRA_INTEGER_ROW(ValueUInt64, UInt64, "initial_value", "uint64", "UINT64", &tryParseUInt64,
                  &P_OktraEncoder::encodeUInt64)
OKTRA_INTEGER_ROW(ValueInt8, Int8, "initial_value", "int8", "INT8", &tryParseInt8, &P_OktraEncoder::encodeInt8)
OKTRA_INTEGER_ROW(ValueInt16, Int16, "initial_value", "int16", "INT16", &tryParseInt16, &P_OktraEncoder::encodeInt16)
OKTRA_INTEGER_ROW(ValueInt32, Int32, "initial_value", "int32", "INT32", &tryParseInt32, &P_OktraEncoder::encodeInt32)
OKTRA_INTEGER_ROW(ValueInt64, Int64, "initial_value", "int64", "INT64", &tryParseInt64, &P_OktraEncoder::encodeInt64)
OKTRA_NUMBER_ROW(ValueFloat, Float, "initial_value",
                 "ValueFloat(initial_value=None)\n--\n\nA class used to represent a value of type float.\nSeamless "
                 "with a Python float.\n\nOr use Value.create(Type.FLOAT [, initial_value]).",
                 "a float", "float", &tryParseFloat, &P_OktraEncoder::encodeFloat, "ZERO", ValueFloat::zero(), "ONE",
                 ValueFloat::one(), ValueFloat::zero())
OKTRA_NUMBER_ROW(ValueDouble, Double, "initial_value",
                 "ValueDouble(initial_value=None)\n--\n\nA class used to represent a value of type double.\nSeamless "
                 "with a Python float.\n\nOr use Value.create(Type.DOUBLE [, initial_value])",
                 "a double", "float", &tryParseDouble, &P_OktraEncoder::encodeDouble, "ZERO", ValueDouble::zero(),
                 "ONE", ValueDouble::one(), ValueDouble::zero())

#undef OKTRA_INTEGER_ROW
#undef OKTRA_NUMBER_ROW

template <class Runtime>
struct NumberTables {
    using Self = P_Oktra_ValueNumber<Runtime>;
    using Row = NumberRow<Runtime>;
    using Common = ValueMethodsOf<Self>;

    // A malformed text gives None, never an error.
    static PyObject* tryParse(std::string text) {
        // The result is tested as an optional, not as a number, so a parsed 0 or false still gives
        // a value and not None.
        const auto parsed = Row::parse(text);
        if (!parsed) Py_RETURN_NONE;
        return Self::wrap(Runtime::make(*parsed));
    }

    // The row's encoder gets the bare number, not the Value. The float and double rows both give a
    // Python float.
    static PyObject* encoded(PyObject* self) { return Row::encode(Self::get(self).value()); }

    // CPython keeps pointers to the method definitions for as long as the type lives, so the table
    // needs static storage. The word "template" is required because Common depends on Runtime.
    static inline const auto methods =
        methodTable(Common::template methods<Row::castDoc>(), staticMethod<tryParse, Row::tryParseDoc>(),
                    method<encoded, Row::encodedDoc>());
    static inline const auto slots = slotTable(Common::slots());
};

}  // namespace

// Name, documentation and tables all come from the same Runtime, so a class cannot be registered
// with another's methods.
template <class Runtime>
const ClassSpec P_Oktra_ValueNumber<Runtime>::spec = {
    NumberRow<Runtime>::name,
    NumberRow<Runtime>::doc.text,
    NumberTables<Runtime>::methods.data(),
    NumberTables<Runtime>::slots.data(),
};

template <class Runtime>
PyObject* P_Oktra_ValueNumber<Runtime>::construct(PyObject* args, PyObject* kwargs) {
    // The fallback goes in as a function and is called on each construction, even when an initial
    // value is given, because its type is what that value is decoded against. ValueInt8(5) decodes
    // 5 against the type of ValueInt8::zero(); ValueInt8() and ValueInt8(None) wrap the zero
    // itself.
    return ValueMethodsOf<P_Oktra_ValueNumber>::template construct<NumberRow<Runtime>::doc>(
        args, kwargs, &NumberRow<Runtime>::fallback);
}

template <class Runtime>
bool P_Oktra_ValueNumber<Runtime>::attachConstants(PyTypeObject* type) {
    // Names and values are paired by index: for bool, 0 is TRUE and 1 is FALSE. The first constant
    // that cannot be set ends the loop, and the false result passes the failure to the caller.
    for (int index = 0; index < 2; ++index)
        if (!setClassConstant(type, NumberRow<Runtime>::constantNames[index],
                              P_Oktra_ValueNumber::wrap(NumberRow<Runtime>::constant(index))))
            return false;
    return true;
}

template <class Runtime>
bool P_Oktra_ValueNumber<Runtime>::enlist() {
    // The type code comes from the same row as the parser and encoder, which keeps the enlisted
    // code in step with the class's behaviour.
    return enlistValueClass(NumberRow<Runtime>::code, valueClassRow<P_Oktra_ValueNumber>());
}

// The member definitions are in this source file, so other sources can link to them only through
// these explicit instantiations, which must come after the rows and definitions above. For
// ValueInt8 the macro also defines registerValueInt8, which calls P_Oktra_ValueInt8::registerType.
#define OKTRA_NUMBER_INSTANCE(Class)                  \
    template struct P_Oktra_ValueNumber<Class>;       \
    bool register##Class(PyObject* module) {          \
        return P_Oktra_##Class::registerType(module); \
    }
OKTRA_PYTHON_VALUE_NUMBERS(OKTRA_NUMBER_INSTANCE)
#undef OKTRA_NUMBER_INSTANCE

}  // namespace Oktra::Python
