#pragma once

#include "server/server.h"

namespace CLI {
class App;
}

namespace vantorra::server {

// Declares the server's command line on `app`, which writes what it reads into `options`. Every limit is checked as it
// is read: a negative number, one whose bytes would not fit, or 0 where 0 does not turn the limit off is refused with
// one sentence that names the option.
void DeclareServerOptions(CLI::App& app, ServerOptions& options);

}  // namespace vantorra::server
