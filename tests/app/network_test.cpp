#include <fmt/core.h>
#include <gtest/gtest.h>

#include "platform/base/temporary_folder.h"
#include "platform/web/request.h"
#include "server/server.h"
#include "support/certificate.h"
#include "support/log_watch.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

// A server whose web back end speaks HTTPS with a certificate of its own, which this machine does not trust.
struct UntrustedServer {
    std::string Certificate() const { return folder.Path() + "/certificate.pem"; }
    std::string Key() const { return folder.Path() + "/key.pem"; }

    const TemporaryFolder folder;
    // Before the server, which reads them.
    const bool isWritten = (WriteCertificate(Certificate(), Key()), true);
    const server::Server server{{.dataFolder = folder.Path() + "/data", .tls = {Certificate(), Key()}}};
    const std::string address = fmt::format("https://127.0.0.1:{}/", server.GetAddress().port);
};

// Before the game, which connects to it.
class UntrustedCertificate : private UntrustedServer, public SceneTest {
protected:
    UntrustedCertificate() : SceneTest({.server = address, .display = Display::None, .seed = 1}) {}

    using UntrustedServer::address;
};

TEST_F(UntrustedCertificate, ThePlayerIsToldOnceWhichServerAndWhyAndWhereToReadOn) {
    const LogWatch log;
    for (const char* path : {"/cross.xml", "/terms"}) {
        web::Get(path);
        Step(2);
    }
    EXPECT_EQ(log.Count("this machine does not trust the server's certificate"), 1);
    EXPECT_EQ(log.Count(fmt::format("the web back end of its server at {}: ", address)), 1);
    EXPECT_EQ(log.Count("self-signed certificate)"), 1);
    EXPECT_EQ(log.Count("\"Hosting a game for friends\""), 1);
}

}  // namespace
}  // namespace vantorra
