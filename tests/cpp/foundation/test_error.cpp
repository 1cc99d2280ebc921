/*
 * Checks the one-line text of an error, [process@host]:component:domain:code:message, and
 * Error::parse, which reads it back. A wrong shape gives an empty result, while a code that cannot
 * be converted throws. The remaining tests cover the process name stored in each error, the
 * ready-made general errors and the exact spelling of some constants.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <stdexcept>
#include <thread>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_Process.h"

using namespace Oktra;

TEST(Error, ComposedTextAndExplained) {
    // The constructor takes the host before the process, while the text shows the process first.
    const Error e("h", "p", "Oktra.X", "XErrors", -1, "m");
    EXPECT_STREQ(e.what(), "[p@h]:Oktra.X:XErrors:-1:m");
    EXPECT_EQ(e.explained(),
              "The process p on host h has raised an exception in the component Oktra.X shouting m [XErrors:-1].");
    const Error copy = e;
    EXPECT_STREQ(copy.what(), e.what());
    EXPECT_EQ(copy.code(), -1);
}

TEST(Error, ParseRoundTrip) {
    const auto e = Error::parse("[p@h]:Oktra.X:XErrors:5:a:b");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->processName(), "p");
    EXPECT_EQ(e->hostName(), "h");
    EXPECT_EQ(e->component(), "Oktra.X");
    EXPECT_EQ(e->domain(), "XErrors");
    EXPECT_EQ(e->code(), 5);
    EXPECT_EQ(e->message(), "a:b");
    EXPECT_STREQ(e->what(), "[p@h]:Oktra.X:XErrors:5:a:b");

    // Colons inside the message are kept, but one at its very end is lost. The code is read as
    // std::stoi does it: blanks and a plus sign may lead, and reading stops at the first character
    // that is no digit. The text is composed afresh, so " +7" comes back as 7.
    EXPECT_EQ(Error::parse("[p@h]:c:d:1:a::b")->message(), "a::b");
    EXPECT_EQ(Error::parse("[p@h]:c:d:7x:m")->code(), 7);
    EXPECT_EQ(Error::parse("[p@h]:c:d: +7:m")->text(), "[p@h]:c:d:7:m");
    EXPECT_EQ(Error::parse("[@h]:c:d:1:m")->processName(), "");
    EXPECT_EQ(Error::parse("[p@h]:c:d:1:m:")->message(), "m");
    // The blank of the blob table's component survives the round trip.
    const Error blob(Components::SQLiteTableBlob, Domains::SQLiteBlobErrors, 3, "x");
    EXPECT_EQ(Error::parse(blob.what())->component(), "Oktra.SQLiteTableBlob ");
}

TEST(Error, ParseRefusesMalformedShapes) {
    // The host and the message must not be empty, whereas an empty process name was accepted
    // above. A missing bracket or "@", a second "@" or too few parts are refused too.
    for (const char* text : {"[ph]:c:d:1:m", "p@h:c:d:1:m", "[p@]:c:d:1:m", "[p@h]:c:d:1:", "[p@h]:c:d", "",
                             "[]:c:d:1:m", "[a@b@c]:c:d:1:m"})
        EXPECT_FALSE(Error::parse(text)) << text;
}

TEST(Error, ParseCodeConversionErrors) {
    try {
        Error::parse("[p@h]:c:d:x:m");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stoi argument");
    }
    try {
        // This is one more than the largest 32-bit integer; the smallest, tried last, is still
        // accepted.
        Error::parse("[p@h]:c:d:2147483648:m");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoi argument out of range");
    }
    EXPECT_EQ(Error::parse("[p@h]:c:d:-2147483648:m")->code(), INT32_MIN);
}

TEST(Error, ProcessName) {
    const std::string pid = "pid(" + std::to_string(getpid()) + ")";
    EXPECT_EQ(Error::defaultProcessName(), pid);
    const Error before(Components::UUId, Domains::UUIdErrors, 1, "m");
    EXPECT_EQ(before.processName(), pid);
    EXPECT_EQ(before.hostName(), hostName());

    // Renaming while other threads raise must be race-free (checked under the sanitizers).
    std::thread raiser([] {
        for (int i = 0; i < 1000; ++i) (void)Error(Components::UUId, Domains::UUIdErrors, 1, "m");
    });
    // The new name applies to errors made from now on. The one built earlier took its name at
    // construction and keeps it.
    Error::setProcessName("worker");
    raiser.join();
    EXPECT_EQ(Error(Components::UUId, Domains::UUIdErrors, 1, "m").processName(), "worker");
    EXPECT_EQ(before.processName(), pid);
    // The name is shared by the whole process, so the default is put back for tests that run
    // later.
    Error::setProcessName(pid);
}

TEST(Error, GeneralErrors) {
    const Error f = GeneralErrors::functionFailed("Oktra.Semaphore", "Oktra::Semaphore::open", "OpenSemaphore",
                                                  "Failed to open the semaphore");
    EXPECT_EQ(f.code(), 1);
    EXPECT_EQ(f.domain(), "GeneralErrors");
    EXPECT_EQ(f.message(),
              "the function OpenSemaphore failed with error Failed to open the semaphore [Oktra::Semaphore::open].");
    EXPECT_EQ(GeneralErrors::assertionFailed("c", "false", "a/b.cpp", 77).message(),
              "a/b.cpp:77: failed assertion false");
    EXPECT_EQ(GeneralErrors::make("c", "text").message(), "text");
    EXPECT_EQ(GeneralErrors::make("c", "text").code(), 0);
    EXPECT_EQ(systemErrorMessage(ENOENT), "No such file or directory");
    // A number the system does not know must still give some text.
    EXPECT_FALSE(systemErrorMessage(-12345).empty());
}

TEST(Constants, OddlySpelledComponents) {
    EXPECT_EQ(Components::SQLiteTableBlob, "Oktra.SQLiteTableBlob ");
    // The length counts the blank at the end: 21 visible characters and one more. Components go
    // into the error text as spelled, so tidying one would change that text.
    EXPECT_EQ(Components::SQLiteTableBlob.size(), 22u);
    EXPECT_EQ(Components::SQLiteTableMetadata, "Oktra.SQliteTableMetadata");
    EXPECT_EQ(Components::KTLP_Converter, "Oktra.KTLP.Converter");
    EXPECT_EQ(Components::P_Oktra_P_OktraDecoder, "P_Oktra.P_OktraDecoder");
    EXPECT_EQ(Domains::TypeErrors, "TypeErrors");
    EXPECT_EQ(CodecNames::StreamTokenBinary, "StreamTokenBinary");
    EXPECT_EQ(databaseFormatVersion, "1.2");
}
