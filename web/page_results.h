// The page's side of the record of results: the file that "Ergebnisse sichern" downloads, its
// name, and a results file that "Ergebnisse laden" adds to this browser's; called by web/page.js
// (its section "The record of results").
#pragma once

namespace kubolux {

struct Program;

// The program whose record the page's calls reach, from now until serve_no_results().
void serve_results(Program& program);
void serve_no_results();

} // namespace kubolux
