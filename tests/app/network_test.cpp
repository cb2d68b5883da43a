#include <fmt/core.h>
#include <gtest/gtest.h>

#include "menu/windows/pop_up_message.h"
#include "net/net_connection.h"
#include "platform/base/temporary_folder.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/detail/survey.h"
#include "platform/ui/detail/typesetting.h"
#include "platform/ui/text.h"
#include "platform/web/request.h"
#include "protocol/web.h"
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

// The file of trusted certificates that the game reads in place of the machine's, while it lives. Empty is none.
struct TrustedFile {
    explicit TrustedFile(const std::string& path) { setenv("SSL_CERT_FILE", path.c_str(), 1); }
    TrustedFile(const TrustedFile&) = delete;
    TrustedFile& operator=(const TrustedFile&) = delete;
    ~TrustedFile() { unsetenv("SSL_CERT_FILE"); }
};

// Before the game, which connects to it.
class UntrustedCertificate : private UntrustedServer, private TrustedFile, public SceneTest {
protected:
    // TRUSTED names a file in the server's folder.
    explicit UntrustedCertificate(const std::string& trusted = "")
        : TrustedFile(trusted.empty() ? "" : folder.Path() + "/" + trusted),
          SceneTest({.server = address, .display = Display::None, .seed = 1}) {}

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

    // In the game's own window, which a change of scene leaves in place.
    const Ref<PopUpMessage> window = Find<PopUpMessage>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Title->GetText(), text::Translate("startup/untrusted_title"));
    EXPECT_EQ(window->Message->GetText(),
              text::Translate("startup/untrusted_text", address, "SSL certificate problem: self-signed certificate"));
    EXPECT_EQ(window->Object().Root().Get<ui::Canvas>()->order, 200);
    Load("Elsewhere", "Empty: {}");
    ASSERT_TRUE(window);
    window->YesButton->onClick.Raise();
    Step();
    EXPECT_FALSE(window);
    EXPECT_FALSE(Find<PopUpMessage>());
}

// Signing in goes on without the web back end, and the connection screen's line says what that means.
TEST_F(UntrustedCertificate, TheConnectionScreenSaysThatNothingIsSavedOnTheServer) {
    OpenShipped("MainMenu");
    const Ref<ui::Text> status = Find<kSNetConnection>()->Status;
    ASSERT_TRUE(RunUntil([&] { return status->GetText().find("OFFLINE") != std::string::npos; }, 10));
    EXPECT_EQ(status->GetText(), text::Translate("startup/web_offline", text::Translate("LOGIN") + "."));
}

using UntrustedCertificateBox = SceneTest;

// The whole text, down to where the README tells more, in every language: also for a long host name, which the
// reason names a second time.
TEST_F(UntrustedCertificateBox, HoldsItsWholeTextForALongHostName) {
    Open("Empty: {}");
    const std::string host = "vantorra.club-of-friends.example.org";
    const std::string reason = "SSL: no alternative certificate subject name matches target host name '" + host + "'";
    for (const std::string& language : text::Languages()) {
        text::SetCurrentLanguage(language);
        const Ref<PopUpMessage> window = PopUpMessage::ShowAcrossScenes(
            text::Translate("startup/untrusted_title"),
            text::Translate("startup/untrusted_text", "https://" + host + ":7460/", reason),
            text::Translate("message/ok"));
        Step();
        const ui::Items items = ui::Survey();
        const auto message = std::find_if(items.begin(), items.end(), [&](const ui::Item& item) {
            return item.object == &window->Message->Object();
        });
        ASSERT_NE(message, items.end());
        EXPECT_FALSE(window->Message->Typeset(message->frame.rect.Size()).isCut) << language;
        window->YesButton->onClick.Raise();
        Step();
    }
}

// A player, or a test, trusts the server's own certificate without installing it for the whole machine.
class CertificateInFile : public UntrustedCertificate {
protected:
    CertificateInFile() : UntrustedCertificate("certificate.pem") {}
};

TEST_F(CertificateInFile, IsTrusted) {
    const LogWatch log;
    const web::Request request = web::Get(protocol::kProbePath);
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Status(), 200);
    Step(2);
    EXPECT_EQ(log.Count("does not trust"), 0);
}

class MissingCertificateFile : public UntrustedCertificate {
protected:
    MissingCertificateFile() : UntrustedCertificate("missing.pem") {}
};

TEST_F(MissingCertificateFile, IsNamedToThePlayer) {
    const LogWatch log;
    const web::Request request = web::Get("/cross.xml");
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_NE(request.Error(), "");
    Step(2);
    EXPECT_EQ(log.Count("this machine does not trust the server's certificate"), 1);
    EXPECT_EQ(log.Count("missing.pem"), 1);
}

}  // namespace
}  // namespace vantorra
