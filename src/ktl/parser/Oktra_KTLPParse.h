#pragma once
// One parse of a builder's content: input checks, lexer, parser and the walk that builds the
// parse model. The parse owns the token stream that the model's token pointers point into, so
// the model is read only while its Parse lives. Every fault of the text is recorded in the
// report; nothing about the text is thrown.

#include <cstddef>
#include <memory>

#include "Oktra_KTLPForward.h"

namespace Oktra::KTLP {

class Parse {
public:
    ~Parse();
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    // Stops before the model when the content is not UTF-8, nests deeper than
    // maxNestingDepth or has a syntax error; definitions() is null then.
    static std::unique_ptr<Parse> run(const std::shared_ptr<KTLBuilder>& builder,
                                      const std::shared_ptr<KTLParseReport>& report);

    // Makes the calling thread's text converters of the parser library, as its first parse
    // would: each registers its release at the thread's end. std::bad_alloc when memory is
    // short.
    static void prepareThread();

    const std::shared_ptr<Definitions>& definitions() const { return definitions_; }
    // The parser's count; lexical errors are in the report only.
    size_t syntaxErrors() const { return syntaxErrors_; }

private:
    struct Machinery;
    Parse();

    std::unique_ptr<Machinery> machinery_;
    std::shared_ptr<Definitions> definitions_;
    size_t syntaxErrors_ = 0;
};

}  // namespace Oktra::KTLP
