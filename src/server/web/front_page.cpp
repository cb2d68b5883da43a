#include "server/web/services.h"

namespace vantorra::server::web {

// The address that the server prints at start is that of this page, so that it also answers in a browser.
void AddFrontPage(Routes& routes) {
    routes.get["/"] = [](const WebRequest&) { return WebReply{"Vantorra server " VANTORRA_VERSION "\n"}; };
}

}  // namespace vantorra::server::web
