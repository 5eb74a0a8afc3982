// Entry of KUBOLUX in a browser: the data package's folder as working folder, the settings in
// the browser's storage (mounted by storage.js), the web toolkit, the main screen.
#include "app/main_screen.h"
#include "page_results.h"
#include "state/program.h"
#include "toolkit/web_toolkit.h"

#include <emscripten.h>

#include <memory>
#include <system_error>

// clang-format off
EM_JS(void, page_program_ended, (), { KuboluxPage.programEnded(); });
// clang-format on

int main() {
    // The data package unpacks into /data; storage.js mounts the browser's storage at /kubolux.
    std::error_code error;
    std::filesystem::current_path("/data", error);
    kubolux::WebToolkit toolkit(".");
    toolkit.set_user_folders({"/kubolux/settings", "/kubolux/data"});
    auto program = std::make_unique<kubolux::Program>(toolkit);
    kubolux::serve_results(*program);
    kubolux::run_main_screen(*program);
    kubolux::serve_no_results();
    program.reset();
    page_program_ended();
    return 0;
}
