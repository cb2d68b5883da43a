#pragma once

// Everything that the tables rely on of the database library beyond its public interface, in one place. The library
// keeps it so in the versions 4.0.0 to 4.0.3, for which this was written; a later version may keep it otherwise. Only
// the tables include this.
#include <libpq-fe.h>
#include <soci/soci.h>
#include <soci/version.h>

#include <stdexcept>
#include <string>
#include <string_view>

static_assert(SOCI_VERSION >= 400000 && SOCI_VERSION <= 400003,
              "the tables use the library's kinds of statement and rely on how its PostgreSQL back end reads a "
              "connection string: check both for this version");

namespace vantorra::server::tables::library {

// A statement that is sent with its values in one round trip, and not kept prepared on the database's side: what the
// library calls a one-time query. Its public way to prepare keeps every statement prepared.
inline void PrepareOnce(soci::statement& statement, const std::string& sql) {
    statement.prepare(sql, soci::details::st_one_time_query);
}

// The PostgreSQL back end reads its connection string as words of the form key=value, split at white space and with
// quotation marks taken away, and writes them out again for the client library; a word without "=" gets one. So what
// it is given here is the location's own settings, as the client library reads them, written as a connection URI
// whose every value is percent-encoded: one word with an "=", which goes through unchanged. Raises
// std::runtime_error, with no part of the location, when the client library cannot read it.
inline std::string ForPostgresBackEnd(const std::string& location) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.c_str(), &error);
    if (error != nullptr) PQfreemem(error);
    if (options == nullptr) throw std::runtime_error("database: the connection string does not read well");
    std::string uri = "postgresql://";
    char separator = '?';
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (option->val == nullptr) continue;
        uri += separator;
        uri += option->keyword;
        uri += '=';
        for (const char c : std::string_view(option->val)) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                               c == '_' || c == '.' || c == '~';
            if (plain) {
                uri += c;
            } else {
                constexpr char kDigits[] = "0123456789ABCDEF";
                const auto byte = static_cast<unsigned char>(c);
                uri += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
            }
        }
        separator = '&';
    }
    PQconninfoFree(options);
    // Settings that are all left to their defaults still make a word with an "=".
    if (separator == '?') uri += "?application_name=";
    return uri;
}

}  // namespace vantorra::server::tables::library
