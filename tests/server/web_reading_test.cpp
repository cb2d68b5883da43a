// What the routes see of a request's bytes.
#include <gmock/gmock.h>

#include "server/web/web_reading.h"

namespace vantorra {
namespace {

using server::BadRequest;
using testing::ElementsAre;
using testing::Pair;

TEST(WebReading, TheQueryThePathAndTheHeaders) {
    const server::WebRequest request = server::ReadWebRequest(
        "GET /saves%20list?guid=a+b%2Bc&empty=&flag HTTP/1.1\r\nHost: test\r\nX-Token: Secret\r\nx-token: "
        "later\r\n\r\n",
        {});
    EXPECT_EQ(request.path, "/saves list");
    EXPECT_THAT(request.parameters, ElementsAre(Pair("empty", ""), Pair("flag", ""), Pair("guid", "a+b+c")));
    // The last of a name given twice, as the routes always had it.
    EXPECT_EQ(request.Header("x-token"), "later");
    for (const char* bad : {"GET /?a=%zz HTTP/1.1\r\nHost: test\r\n\r\n", "GET /?a=%00 HTTP/1.1\r\nHost: test\r\n\r\n",
                            "GET /%00 HTTP/1.1\r\nHost: test\r\n\r\n"}) {
        EXPECT_THROW(server::ReadWebRequest(bad, {}), BadRequest) << bad;
    }
}

TEST(WebReading, AChunkedBodyAndAForm) {
    const server::WebRequest chunked = server::ReadWebRequest(
        "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: "
        "chunked\r\n\r\n3;a=b\r\n{\"a\r\n3\r\n\":1\r\n1\r\n}\r\n0\r\n\r\n",
        {});
    EXPECT_EQ(chunked.body, R"({"a":1})");

    const std::string form =
        "--xyz\r\nContent-Disposition: form-data; filename=\"a.png\"; name=\"file1\"\r\nContent-Type: image/png\r\n\r\n"
        "\x89PNG\r\n-xyz\r\n--xyz\r\ncontent-disposition: form-data; name=note\r\n\r\n\r\n--xyz--\r\n";
    const server::WebRequest uploaded = server::ReadWebRequest(
        fmt::format("POST /upload HTTP/1.1\r\nHost: test\r\nContent-Type: Multipart/Form-Data; boundary=\"xyz\"\r\n"
                    "Content-Length: {}\r\n\r\n{}",
                    form.size(), form),
        {});
    EXPECT_THAT(uploaded.files, ElementsAre(Pair("file1", "\x89PNG\r\n-xyz"), Pair("note", "")));
    EXPECT_EQ(uploaded.body, "");
    for (const char* bad : {"", "--xyz\r\n\r\nno end", "--other\r\n\r\n\r\n--other--"}) {
        EXPECT_THROW(server::ReadForm("multipart/form-data; boundary=xyz", bad), BadRequest) << bad;
    }
    EXPECT_THROW(server::ReadForm("multipart/form-data", "--\r\n"), BadRequest);
}

}  // namespace
}  // namespace vantorra
