// Fuzz target: the arguments of kubolux-report, one argument a line, through the parser and the
// check of the output against the results (which only looks at files, never writes one).
#include "tools/report/report.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const kubolux::report::ParsedArguments parsed = kubolux::report::parse_arguments(arguments);
    if (!parsed.request) {
        if (parsed.error.empty())
            __builtin_trap(); // every refusal says why
        return 0;
    }
    const kubolux::report::Request& request = *parsed.request;
    if (request.help)
        return 0; // the help is all it prints, whatever else was given
    if (!request.pdf.empty() && !request.csv.empty())
        __builtin_trap();
    if (request.from && request.to && *request.from > *request.to)
        __builtin_trap();
    const std::string& file = request.pdf.empty() ? request.csv : request.pdf;
    kubolux::report::refusal_of_output(file, request.results);
    return 0;
}
