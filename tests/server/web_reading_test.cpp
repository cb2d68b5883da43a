// What the routes see of a request's bytes.
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "server/web/occupancy.h"
#include "server/web/web_reading.h"
#include "support/read_in_pieces.h"

namespace vantorra {
namespace {

using server::web::BadRequest;
using testing::ElementsAre;
using testing::Pair;

// A plus in the query stays a plus and is not read as a blank, so the raw one and the escaped one
// in "a+b%2Bc" both come out as "a+b+c". A name without an equals sign gets an empty value, and
// the parameters are compared in the order of their names, not in the order sent.
TEST(WebReading, TheQueryThePathAndTheHeaders) {
    const server::web::WebRequest request = server::web::ReadWebRequest(
        "GET /saves%20list?guid=a+b%2Bc&empty=&flag HTTP/1.1\r\nHost: test\r\nX-Token: Secret\r\nx-token: "
        "later\r\n\r\n",
        {});
    EXPECT_EQ(request.path, "/saves list");
    EXPECT_THAT(request.parameters, ElementsAre(Pair("empty", ""), Pair("flag", ""), Pair("guid", "a+b+c")));
    // The last of a name given twice, as the routes always had it.
    EXPECT_EQ(request.Header("x-token"), "later");
    // An escape that is not two hex digits is refused, and so is an escaped NUL, in the query as
    // well as in the path.
    for (const char* bad : {"GET /?a=%zz HTTP/1.1\r\nHost: test\r\n\r\n", "GET /?a=%00 HTTP/1.1\r\nHost: test\r\n\r\n",
                            "GET /%00 HTTP/1.1\r\nHost: test\r\n\r\n"}) {
        EXPECT_THROW(server::web::ReadWebRequest(bad, {}), BadRequest) << bad;
    }
}

// Turns a refusal into a number that a table can hold: 200 where the reading returns, the
// refusal's own status where it throws BadRequest. Any other exception passes through and fails
// the test.
int StatusOf(const std::function<void()>& reading) {
    try {
        reading();
        return 200;
    } catch (const BadRequest& refusal) {
        return refusal.Status();
    }
}

// The request read from its bytes as they come: all up to `cut` at once, then a byte at a time. The status, 408 where
// the request is not whole, and the body.
std::pair<int, std::string> ReadCut(const std::string& request, std::size_t cut) {
    // Each cut is the offset at which a new piece begins. A request of 5 bytes with `cut` 3 gives
    // cuts 3 and 4, so pieces of 3, 1 and 1 bytes; a `cut` equal to the size gives no cuts, so one
    // piece.
    std::vector<std::size_t> cuts;
    for (std::size_t at = cut; at < request.size(); ++at) {
        cuts.push_back(at);
    }
    ReadRequest read = ReadInPieces(request, {}, cuts);
    return {read.status, std::move(read.body)};
}

// The reader read to its end: the outcome, and the request where it is whole.
std::pair<server::web::WebReader::Outcome, server::web::HttpRequest> ReadWhole(server::web::WebReader& reader,
                                                                               std::string_view bytes) {
    auto outcome = server::web::WebReader::Outcome::kMore;
    // Put() returns how many bytes it took, so `bytes` keeps just those that are still to be given
    // after Continued().
    bytes.remove_prefix(reader.Put(bytes, outcome));
    if (outcome == server::web::WebReader::Outcome::kContinue) {
        outcome = reader.Continued();
        if (outcome == server::web::WebReader::Outcome::kMore) reader.Put(bytes, outcome);
    }
    // Release() is called only on a whole request; with any other outcome the request returned is
    // an empty one.
    if (outcome != server::web::WebReader::Outcome::kWhole) return {outcome, {}};
    return {outcome, reader.Release()};
}

// A connection is kept by its version and its Connection fields, which are one list however many lines bring it.
TEST(WebReading, EveryConnectionFieldIsReadAsOneList) {
    // HTTP/1.1 is kept unless some element is "close"; HTTP/1.0 is kept only with "keep-alive" and
    // no "close". So "close" wins whichever comes first. Field names and elements match in any
    // case, blanks, tabs and empty elements are skipped, and an element must match whole: "closed"
    // and "x-close" close nothing.
    const struct {
        std::string version;
        std::string fields;
        bool isKept;
    } cases[]{
        {"1.1", "", true},
        {"1.1", "Connection: keep-alive\r\n", true},
        {"1.1", "Connection: close\r\n", false},
        {"1.1", "Connection: keep-alive\r\nConnection: close\r\n", false},
        {"1.1", "Connection: close\r\nConnection: keep-alive\r\n", false},
        {"1.1", "Connection: Upgrade,\tKeep-Alive\r\nCONNECTION: ,, CLOSE ,\r\n", false},
        {"1.1", "Connection: keep-alive\r\nConnection: upgrade\r\n", true},
        {"1.1", "Connection: closed, x-close\r\n", true},
        {"1.0", "", false},
        {"1.0", "Connection: Keep-Alive\r\n", true},
        {"1.0", "Connection: keep-alive\r\nConnection: close\r\n", false},
    };
    for (const auto& [version, fields, isKept] : cases) {
        server::web::WebReader reader({});
        // Each entry of `fields` ends its own lines, so the last line break here is the blank line
        // that ends the headers, also where `fields` is empty.
        const auto [outcome, request] =
            ReadWhole(reader, fmt::format("GET / HTTP/{}\r\nHost: test\r\n{}\r\n", version, fields));
        ASSERT_EQ(outcome, server::web::WebReader::Outcome::kWhole) << fields;
        EXPECT_EQ(server::web::IsKeptAlive(request), isKept) << version << " " << testing::PrintToString(fields);
    }
}

// What the server's occupancy is told that a request holds: what has come, and the room that a declared body takes at
// once; its refusal is the reader's. A client that asks is told to go on before it sends the body, and a request
// that came behind another is read next.
TEST(WebReading, TheReaderCountsWhatARequestHoldsAndTellsWhenToGoOn) {
    using Outcome = server::web::WebReader::Outcome;
    // Stops before the blank line, so that `waiting` can still add its Expect field and `sent` can
    // end the headers and add the body.
    const std::string head = "POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: 1000\r\n";
    const std::string waiting = head + "Expect: 100-continue\r\n\r\n";
    std::vector<std::size_t> told;
    // Makes the callback that a reader asks about its bytes. It notes every total it hears and
    // answers 503 above `most`, which is captured by value because the callback outlives this
    // call.
    const auto limit = [&](std::size_t most) {
        return [&told, most](std::size_t bytes) {
            told.push_back(bytes);
            return bytes > most ? std::optional(server::web::LimitAnswer{503, "Too much."}) : std::nullopt;
        };
    };
    {
        server::web::WebReader reader({}, limit(2000));
        auto outcome = Outcome::kMore;
        EXPECT_EQ(reader.Put(waiting, outcome), waiting.size());
        EXPECT_EQ(outcome, Outcome::kContinue);
        // The callback hears totals, not increments. `waiting` is 84 bytes long, so it hears 84
        // and then 1084, the declared 1000 being counted before a byte of the body has come. Both
        // are within 2000.
        EXPECT_THAT(told, ElementsAre(waiting.size(), waiting.size() + 1000));
        EXPECT_EQ(reader.Holds(), waiting.size() + 1000);
        // The outcome kContinue holds the reader until it is told that the client was answered;
        // from then on it waits for the body.
        EXPECT_EQ(reader.Continued(), Outcome::kMore);
        reader.Put(std::string(1000, 'b'), outcome);
        EXPECT_EQ(outcome, Outcome::kWhole);
        EXPECT_EQ(reader.Release().body().size(), 1000u);
    }
    const std::string sent = head + "\r\n" + std::string(1000, 'b');
    // With 999 allowed, the 84 bytes of `waiting` pass and the total of 1084 with its declared
    // body is refused. `sent` brings its body along, so its last total is its own size, 60 + 2 +
    // 1000 = 1062: the body is not counted a second time as declared.
    for (const auto& [bytes, refusedAt] : {std::pair(waiting, waiting.size() + 1000), std::pair(sent, sent.size())}) {
        told.clear();
        server::web::WebReader reader({}, limit(999));
        auto outcome = Outcome::kMore;
        reader.Put(bytes, outcome);
        EXPECT_EQ(outcome, Outcome::kRefused);
        EXPECT_EQ(reader.Refusal().status, 503);
        EXPECT_EQ(reader.Refusal().Told(), "Too much.");
        EXPECT_EQ(reader.Refusal().kind, "");
        EXPECT_EQ(told.back(), refusedAt) << bytes.substr(0, 80);
        // A refusal is final: Continued() does not bring the reader back to reading.
        EXPECT_EQ(reader.Continued(), Outcome::kRefused);
    }
    {
        // Of HTTP/1.0, which knows no such answer, or beyond the request's share: no going on.
        server::web::WebReader old({});
        auto outcome = Outcome::kMore;
        old.Put("POST / HTTP/1.0\r\nContent-Length: 1\r\nExpect: 100-continue\r\n\r\n", outcome);
        // The Expect field changes nothing here, and the reader just waits for the one byte of
        // body.
        EXPECT_EQ(outcome, Outcome::kMore);
        server::web::WebReader large({.maxBodyBytes = 999});
        // The declared 1000 is over the 999 allowed, so the refusal comes from the headers alone,
        // in place of kContinue, and the client is never asked for a body that would be turned
        // away.
        large.Put(waiting, outcome);
        EXPECT_EQ(outcome, Outcome::kRefused);
        EXPECT_EQ(large.Refusal().status, 413);
    }
    {
        const std::string probe = "GET /a HTTP/1.1\r\nHost: test\r\n\r\n";
        server::web::WebReader reader({});
        auto outcome = Outcome::kMore;
        const std::string both = probe + "GET /b HTTP/1.1\r\nHost: test\r\n\r\n";
        // Put() takes the bytes of both requests, but the outcome speaks of the first alone. The
        // second stays in the reader: after Release(), Next() tells that bytes are left, and
        // Resume() reads them without another Put().
        EXPECT_EQ(reader.Put(both, outcome), both.size());
        ASSERT_EQ(outcome, Outcome::kWhole);
        EXPECT_EQ(reader.Release().target(), "/a");
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Resume(), Outcome::kWhole);
        EXPECT_EQ(reader.Release().target(), "/b");
        EXPECT_FALSE(reader.Next());
    }
}

// A few empty lines before a request line are passed over, whole or in pieces, on a connection's first request and on
// those behind it.
TEST(WebReading, EmptyLinesBeforeARequestArePassedOver) {
    using Outcome = server::web::WebReader::Outcome;
    const std::string probe = "GET /a HTTP/1.1\r\nHost: test\r\n\r\n";
    // Four empty lines, two ended by CR LF and two by LF alone. That is the most that is passed
    // over: the row with a fifth gets 400. A CR without its LF, or a blank on the line, makes it
    // no empty line, and one is enough for 400.
    const std::string most = "\r\n\n\r\n\n";
    const struct {
        std::string before;
        int status;
    } cases[]{
        {"\r\n", 200}, {"\n", 200}, {most, 200}, {most + "\r\n", 400}, {"\r", 400}, {" \r\n", 400}, {"\r\r\n", 400},
    };
    for (const auto& [before, status] : cases) {
        const std::string bytes = before + probe;
        EXPECT_EQ(ReadInPieces(bytes, {}, {}).status, status) << testing::PrintToString(before);
        // A CR and its LF in two reads.
        if (status == 200) {
            EXPECT_EQ(ReadInPieces(bytes, {}, {1}).path, "/a") << testing::PrintToString(before);
        }
    }
    EXPECT_EQ(ReadInPieces(most + "\r\n" + probe, {}, {}).failure, "");

    // Behind a request, an empty line leaves the connection as idle as nothing would; so many more count anew.
    server::web::WebReader reader({});
    auto outcome = Outcome::kMore;
    // One empty line stands before the second request and four before the third. These five pass
    // only because the count starts again with each request. The one at the very end has no
    // request behind it.
    const std::string sent = probe + "\r\n" + probe + most + probe + "\r\n";
    EXPECT_EQ(reader.Put(sent, outcome), sent.size());
    // The order matters: the request is released before Next() is asked, and the outcome of
    // Resume() is what the next round checks. The third round leaves Next() to the check after the
    // loop.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(outcome, Outcome::kWhole) << i;
        EXPECT_EQ(reader.Release().target(), "/a");
        if (i < 2) {
            ASSERT_TRUE(reader.Next());
            outcome = reader.Resume();
        }
    }
    EXPECT_FALSE(reader.Next());
    // This is the second empty line in a row on the idle connection, after the one that ended
    // `sent`. The reader still waits, and the request that follows is read as usual.
    reader.Put("\n", outcome);
    EXPECT_EQ(outcome, Outcome::kMore);
    reader.Put(probe, outcome);
    EXPECT_EQ(outcome, Outcome::kWhole);
}

// Every field, parameter and part costs a node of its own, and trailers are read as headers are.
TEST(WebReading, WhatARequestMayBringIsBoundedByItsBytes) {
    // Gives back a reading to be run later, by StatusOf(). It captures by value, since the strings
    // passed in are gone by the time it runs.
    const auto request = [](const std::string& target, const std::string& headers, const std::string& body = "") {
        return [=] {
            server::web::ReadWebRequest(
                fmt::format("POST {} HTTP/1.1\r\nHost: test\r\n{}\r\n{}", target, headers, body), {});
        };
    };
    // Each field has a name of its own and counts along with the Host field that request() writes,
    // so fields(127) makes 128 fields, the most taken, and fields(128) makes 129.
    const auto fields = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += fmt::format("X-{}: 1\r\n", i);
        }
        return text;
    };
    // The names run from 0 to count - 1 and none repeats, so query(64) brings 64 different
    // parameters, the most taken; one more is a 400.
    const auto query = [](int count) {
        std::string text = "/?0=1";
        for (int i = 1; i < count; ++i) {
            text += fmt::format("&{}=1", i);
        }
        return text;
    };
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    // A short trailer is refused with 400. One of over 20,000 bytes meets the bound on header
    // bytes first and gets 431, as does a chunk extension of that length: neither can be used to
    // send bytes without limit.
    const std::string trailer = "X-After: " + std::string(20'000, 't') + "\r\n";
    const struct {
        std::function<void()> reading;
        int status;
    } cases[]{
        {request("/", fields(127)), 200},
        {request("/", fields(128)), 431},
        {request(query(64), ""), 200},
        {request(query(65), ""), 400},
        {request("/", chunked, "3\r\nabc\r\n0\r\n\r\n"), 200},
        {request("/", chunked, "3\r\nabc\r\n0\r\nX-After: 1\r\n\r\n"), 400},
        {request("/", chunked, "3\r\nabc\r\n0\r\n" + trailer + "\r\n"), 431},
        {request("/", chunked, "3;" + std::string(20'000, 'e') + "\r\nabc\r\n0\r\n\r\n"), 431},
    };
    // A reading cannot be printed, so a failure names its row, counted from 0.
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(StatusOf(cases[row].reading), cases[row].status) << "row " << row;
    }
}

TEST(WebReading, AChunkedBodyAndAForm) {
    // The chunks of 3, 3 and 1 bytes are joined into {"a":1}, although the cuts fall inside the
    // JSON's tokens. The extension ";a=b" after the first size is dropped.
    const server::web::WebRequest chunked = server::web::ReadWebRequest(
        "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: "
        "chunked\r\n\r\n3;a=b\r\n{\"a\r\n3\r\n\":1\r\n1\r\n}\r\n0\r\n\r\n",
        {});
    EXPECT_EQ(chunked.body, R"({"a":1})");

    // The first part's content holds a line "-xyz", one dash short of a delimiter, which must stay
    // in the content. The line break before a real delimiter belongs to the delimiter and is left
    // out. The parts also vary in what a client may write: the name after the filename, without
    // quotes, in a header in small letters, and with empty content.
    const std::string form =
        "--xyz\r\nContent-Disposition: form-data; filename=\"a.png\"; name=\"file1\"\r\nContent-Type: image/png\r\n\r\n"
        "\x89PNG\r\n-xyz\r\n--xyz\r\ncontent-disposition: form-data; name=note\r\n\r\n\r\n--xyz--\r\n";
    const server::web::WebRequest uploaded = server::web::ReadWebRequest(
        fmt::format("POST /upload HTTP/1.1\r\nHost: test\r\nContent-Type: Multipart/Form-Data; boundary=\"xyz\"\r\n"
                    "Content-Length: {}\r\n\r\n{}",
                    form.size(), form),
        {});
    EXPECT_THAT(uploaded.files, ElementsAre(Pair("file1", "\x89PNG\r\n-xyz"), Pair("note", "")));
    EXPECT_EQ(uploaded.body, "");
    // A form with nothing in it, one whose last part never ends, and one whose delimiters are not
    // those of the declared boundary.
    for (const char* bad : {"", "--xyz\r\n\r\nno end", "--other\r\n\r\n\r\n--other--"}) {
        EXPECT_THROW(server::web::ReadForm("multipart/form-data; boundary=xyz", bad), BadRequest) << bad;
    }
    // Without a boundary in the content type there is nothing to split at; the body's bare "--"
    // must not pass for the delimiter of an empty one.
    EXPECT_THROW(server::web::ReadForm("multipart/form-data", "--\r\n"), BadRequest);

    const auto formStatus = [](const std::string& body) {
        return StatusOf([&] { server::web::ReadForm("multipart/form-data; boundary=b", body); });
    };
    std::string parts;
    for (int i = 0; i < 64; ++i) {
        parts += fmt::format("--b\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n1\r\n", i);
    }
    // 64 parts are the most taken. The 65th has neither headers nor a name and still counts, so
    // the answer is 413.
    EXPECT_EQ(formStatus(parts + "--b--"), 200);
    EXPECT_EQ(formStatus(parts + "--b\r\n\r\n1\r\n--b--"), 413);
    // The line feeds pad the headers of a single part. The bound on a part's headers lies between
    // the two lengths tried: 16,000 of them pass and 17,000 get 431.
    const std::string headers = "--b\r\nContent-Disposition: form-data; name=\"a\"";
    EXPECT_EQ(formStatus(headers + std::string(16'000, '\n') + "\r\n\r\n1\r\n--b--"), 200);
    EXPECT_EQ(formStatus(headers + std::string(17'000, '\n') + "\r\n\r\n1\r\n--b--"), 431);
}

TEST(WebReading, JsonIsReadOnlyWithinTheRoutesBounds) {
    // Depth counts the outer object, values do not. {"a": []} is 2 deep, too much for `flat`,
    // while {"a": [1, 2]} holds 3 values, the array and its two numbers, and a third number makes
    // 4. Too deep or too many is a 413; a body that is broken or no object is a 400.
    const server::web::JsonBounds flat{.depth = 1, .values = 3};
    const struct {
        std::string body;
        server::web::JsonBounds bounds;
        int status;
    } cases[]{
        {R"({"a": 1, "b": "x", "c": null})", flat, 200},
        {R"({"a": 1, "b": "x", "c": null, "d": 2})", flat, 413},
        {R"({"a": []})", flat, 413},
        {R"({"a": [1, 2]})", {.depth = 2, .values = 3}, 200},
        {R"({"a": [1, 2, 3]})", {.depth = 2, .values = 3}, 413},
        {R"({"a": {"b": [1]}})", {.depth = 2, .values = 9}, 413},
        {"[1]", flat, 400},
        {"7", flat, 400},
        {R"({"a": )", flat, 400},
        {"", flat, 400},
    };
    for (const auto& [body, bounds, status] : cases) {
        EXPECT_EQ(StatusOf([&] { server::web::ReadJsonObject(body, bounds); }), status) << body;
    }
}

// The end of a chunked body, empty or not, may come a byte at a time after any cut, as a slow client sends it; a
// broken end is refused as soon as it has come.
TEST(WebReading, TheEndOfAChunkedBodyMayComeAByteAtATime) {
    // The cuts begin after these headers, so they come whole and only the chunks come in pieces.
    const std::string header = "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n";
    // In the third row the chunk's own 3 bytes look like the start of a last chunk and must still
    // be read as content. In the last row a bare LF stands where the closing CR LF is due, which
    // is a 400 and not the 408 of an unfinished request.
    const struct {
        std::string chunks;
        int status;
        std::string body;
    } cases[]{
        {"0\r\n\r\n", 200, ""},
        {"1\r\n{\r\n0\r\n\r\n", 200, "{"},
        {"3\r\n0\r\n\r\n0\r\n\r\n", 200, "0\r\n"},
        {"0\r\n\n", 400, ""},
    };
    for (const auto& [chunks, status, body] : cases) {
        for (std::size_t cut = header.size(); cut < header.size() + chunks.size(); ++cut) {
            EXPECT_EQ(ReadCut(header + chunks, cut), std::pair(status, body))
                << testing::PrintToString(chunks) << " cut at " << cut;
        }
    }
}

// The request line and the fields are bounded together, the blank line after them included, whether they come at
// once or in pieces.
TEST(WebReading, TheHeadersAreBoundedTogetherHoweverTheyCome) {
    // Builds a request of exactly `headerBytes`, of which the request line takes `lineBytes`. The
    // 16 are the bytes of the line around its padding, 5 before and 11 after, so a line of 100
    // gets 84 letters. The 4 are the two line breaks at the end.
    const auto request = [](std::size_t lineBytes, std::size_t headerBytes) {
        const std::string line = "GET /" + std::string(lineBytes - 16, 'a') + " HTTP/1.1\r\n";
        const std::string fields = "Host: test\r\nX: ";
        return line + fields + std::string(headerBytes - line.size() - fields.size() - 4, 'b') + "\r\n\r\n";
    };
    const struct {
        std::size_t lineBytes;
        std::size_t headerBytes;
        int status;
    } cases[]{
        {100, server::web::kMaxHeaderBytes, 200},
        {9'000, server::web::kMaxHeaderBytes, 200},
        {100, server::web::kMaxHeaderBytes + 1, 431},
        {9'000, server::web::kMaxHeaderBytes + 1, 431},
        {9'000, 2 * server::web::kMaxHeaderBytes - 9'000, 431},
    };
    for (const auto& [lineBytes, headerBytes, status] : cases) {
        const std::string bytes = request(lineBytes, headerBytes);
        ASSERT_EQ(bytes.size(), headerBytes);
        // All at once; byte by byte from inside the request line; and byte by byte from the end of
        // "Host: test", 10 bytes past the line. The sum must be the same whether or not the line
        // was read before the fields came.
        for (const std::size_t cut : {bytes.size(), std::size_t{10}, lineBytes + 10}) {
            EXPECT_EQ(ReadCut(bytes, cut).first, status) << lineBytes << " " << headerBytes << " cut at " << cut;
        }
    }
}

// What the routes take of a body is what the library takes, found without the library's refusal, which would copy
// all the blanks before a wrong byte several times over.
TEST(WebReading, JsonIsTakenAsTheLibraryTakesIt) {
    // 200,000 bytes of blanks, allowed between any two tokens.
    std::string blanks;
    for (int i = 0; i < 100'000; ++i)
        blanks += "\r\n";
    // A number too small for a double, 1e-400, is taken, but one too large is not, be it written
    // 1e400 or as 401 digits. Surrogate escapes must come as a high and low pair. The raw bytes
    // refused are, in order, an overlong form, an encoded surrogate, a code point beyond U+10FFFF
    // and a sequence cut short. A control character such as a tab must be escaped, while 0x7F may
    // stand as it is. A byte order mark is taken at the front.
    const struct {
        std::string body;
        bool isTaken;
    } cases[]{
        {"{}", true},
        {"\xEF\xBB\xBF {\"a\": [1, {}]} \r\n", true},
        {"{} x", false},
        {"{}{}", false},
        {"{" + blanks + "x", false},
        {"{\"a\":" + blanks + "1" + blanks + "}", true},
        {R"({"a": [-0.5e-2, 1E+2, 0, 1e-400]})", true},
        {R"({"a": 1e400})", false},
        {"{\"a\": -1" + std::string(400, '0') + "}", false},
        {R"({"a": 01})", false},
        {R"({"a": -})", false},
        {R"({"a": 1.})", false},
        {R"({"a": 1e})", false},
        {R"({"a": [true, false, null]})", true},
        {R"({"a": tru})", false},
        {R"({"a": nulls})", false},
        {R"({"a": "\ud83d\ude00 \" \\ \/ \b \f \n \r \t"})", true},
        {R"({"a": "\ud83d"})", false},
        {R"({"a": "\ude00"})", false},
        {R"({"a": "\ud83d\u0041"})", false},
        {R"({"a": "\u00G0"})", false},
        {R"({"a": "\x"})", false},
        {"{\"a\": \"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"}", true},
        {"{\"a\": \"\xC0\xAF\"}", false},
        {"{\"a\": \"\xED\xA0\x80\"}", false},
        {"{\"a\": \"\xF4\x90\x80\x80\"}", false},
        {"{\"a\": \"\xE2\x82\"}", false},
        {"{\"a\": \"\t\"}", false},
        {R"({"a": "unended)", false},
        {R"({"a": 1,})", false},
        {R"({,})", false},
        {R"({"a" 1})", false},
        {R"({"a": [1,]})", false},
        {R"({"a": [1 2]})", false},
        {R"({"a": {"b": 1]})", false},
        {R"({1: 2})", false},
    };
    for (const auto& [body, isTaken] : cases) {
        // The deepest body that is taken has 3 levels, so these bounds are never met and no 413
        // can hide a 400.
        const int status = StatusOf([&] { server::web::ReadJsonObject(body, {.depth = 8, .values = 64}); });
        EXPECT_EQ(status, isTaken ? 200 : 400) << body.substr(0, 80);
        // Holds the table itself against the library. With exceptions off, a body that does not
        // parse gives a discarded value, which is no object.
        EXPECT_EQ(nlohmann::json::parse(body, nullptr, false).is_object(), isTaken) << body.substr(0, 80);
    }
}

// A range under If-Range is sent only of the version named: by its entity tag, compared strongly, or by its date.
TEST(WebReading, ARangeUnderIfRangeIsSentOnlyOfTheVersionNamed) {
    namespace http = boost::beast::http;
    const server::web::WebReply document{
        .body = "0123456789abcdef", .entityTag = "\"v1\"", .modified = "Tue, 01 Dec 2026 10:00:00 GMT"};
    // Without the condition the range is sent. Otherwise the one condition, blanks around it
    // aside, must equal the tag or the date exactly: a weak tag, a tag without quotes, a date one
    // second later or the field given twice all bring the whole document with 200. So does a reply
    // with no validators to compare.
    const struct {
        std::vector<std::string> conditions;
        bool hasValidators;
        int status;
    } cases[]{
        {{}, true, 206},
        {{"\"v1\""}, true, 206},
        {{" \"v1\" "}, true, 206},
        {{"Tue, 01 Dec 2026 10:00:00 GMT"}, true, 206},
        {{"\"no-such-tag\""}, true, 200},
        {{"W/\"v1\""}, true, 200},
        {{"\"v1\"", "\"v1\""}, true, 200},
        {{"Tue, 01 Dec 2026 10:00:01 GMT"}, true, 200},
        {{"v1"}, true, 200},
        {{"\"v1\""}, false, 200},
        {{"Tue, 01 Dec 2026 10:00:00 GMT"}, false, 200},
    };
    for (const auto& [conditions, hasValidators, status] : cases) {
        server::web::HttpRequest request(http::verb::get, "/picture.png", 11);
        request.set(http::field::range, "bytes=0-9");
        for (const std::string& condition : conditions) {
            // insert() adds a line where set() would replace the last one; the row with two
            // conditions depends on it.
            request.insert(http::field::if_range, condition);
        }
        server::web::WebReply reply = document;
        if (!hasValidators) reply.entityTag = reply.modified = "";
        const server::web::HttpResponse response = server::web::Respond(request, reply);
        const std::string shown = testing::PrintToString(conditions) + (hasValidators ? "" : " without validators");
        EXPECT_EQ(response.result_int(), status) << shown;
        EXPECT_EQ(response.body(), status == 206 ? "0123456789" : document.body) << shown;
        // The validators go out with the whole document as well as with a part, so a client whose
        // copy is out of date learns which version it now gets.
        if (hasValidators) {
            EXPECT_EQ(response[http::field::etag], "\"v1\"");
            EXPECT_EQ(response[http::field::last_modified], document.modified);
        }
    }
}

}  // namespace
}  // namespace vantorra
