/*
 * Pins the errors that the PanicErrors factories build: message, code, domain and component, then
 * the whole composed text. The factory called decides the code (1 for type codes, 2 for opcode
 * types, 10 for free text), while the caller passes in the component and the label shown in square
 * brackets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"

using namespace Oktra;

TEST(PanicErrors, MessagesAndCodes) {
    const std::string& component = Components::Value;
    struct Case {
        Error error;
        int64_t code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {PanicErrors::unhandledTypeCode(component, "L", 40), 1, "Panic: unhandled type code ??? [L]."},
        {PanicErrors::unhandledTypeCode(component, "L", 28), 1, "Panic: unhandled type code struct [L]."},
        {PanicErrors::unhandledTypeCode(component, "L", 0), 1, "Panic: unhandled type code void [L]."},
        {PanicErrors::unhandledTypeCode(component, "L", 32), 1, "Panic: unhandled type code any_concept [L]."},
        {PanicErrors::unhandledTypeCode(component, "L", 33), 1, "Panic: unhandled type code ??? [L]."},
        {PanicErrors::unhandledTypeCode(component, "L", 255), 1, "Panic: unhandled type code ??? [L]."},
        {PanicErrors::unhandledOpcodeType(component, "L", 200), 2, "Panic: unhandled opcode type 200 [L]."},
        {PanicErrors::unhandledOpcodeType(component, "L", 0), 2, "Panic: unhandled opcode type 0 [L]."},
        {PanicErrors::unhandledOpcodeType(component, "L", 255), 2, "Panic: unhandled opcode type 255 [L]."},
        {PanicErrors::panic(component, "L", ""), 10, "Panic:  [L]."},
        {PanicErrors::panic(component, "Oktra::Value::copy", "no state"), 10, "Panic: no state [Oktra::Value::copy]."},
        {PanicErrors::panic(component, "", "x"), 10, "Panic: x []."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.error.message(), c.message);
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.domain(), "PanicErrors");
        EXPECT_EQ(c.error.component(), "Oktra.Value");
    }
}

TEST(PanicErrors, ComposedTextCarriesTheCallersComponent) {
    const Error e = PanicErrors::unhandledTypeCode(Components::TypeReader, "Oktra::TypeReader::read", 99);
    // Process and host name differ from run to run, so they are read back from the error itself.
    EXPECT_EQ(e.text(),
              "[" + e.processName() + "@" + e.hostName() +
                  "]:Oktra.TypeReader:PanicErrors:1:Panic: unhandled type code ??? [Oktra::TypeReader::read].");
    // Thrown by value like every error, and caught as one.
    try {
        throw PanicErrors::panic(Components::Value, "L", "t");
    } catch (const Error& caught) {
        EXPECT_EQ(caught.code(), 10);
    }
}

TEST(PanicErrors, TextIsKeptByteForByte) {
    // The length 5 is needed: built from the literal alone, the string would stop at the NUL and
    // hold just "a".
    const std::string text("a\0b:c", 5);
    EXPECT_EQ(PanicErrors::panic(Components::Value, "L", text).message(), "Panic: " + text + " [L].");
}
