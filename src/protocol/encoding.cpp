/*
 * Converts bytes to and from text forms, and wraps the digest, random and comparison calls of
 * OpenSSL. The functions share no state and can be called in any order. Malformed input to a
 * decoder or parser comes back as an empty optional, while a digest or random source that fails
 * throws std::runtime_error.
 */
#include "protocol/encoding.h"

#include <fmt/core.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace vantorra::protocol {
namespace {

unsigned char* Writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* Readable(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

std::string DigestHex(std::string_view bytes, const EVP_MD* algorithm) {
    // The buffer has room for the longest digest; EVP_Digest reports the real size, and the rest
    // is cut off before the hex is made.
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), Writable(digest), &size, algorithm, nullptr) != 1) {
        throw std::runtime_error("the digest algorithm is not available");
    }
    digest.resize(size);
    return ToHex(digest);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

std::string ToBase64(std::string_view bytes) {
    // Three bytes, or a last part of them, become four characters, and EVP_EncodeBlock also writes
    // a closing zero byte. So 4 bytes need (4 + 2) / 3 * 4 + 1 = 9; the resize to the returned 8
    // drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Writable(text), Readable(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int size = EVP_DecodeBlock(Writable(bytes), Readable(text), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes: "TQ==" gives 3, of which 3 - 2 = 1 is
    // real. Its -1 for bad input is below even a padding of 0, so the next check catches it.
    const int padding = text.ends_with("==") ? 2 : (text.ends_with('=') ? 1 : 0);
    if (size < padding) return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // The bound keeps bytes of 0x80 and up out of isalnum, whose answer for them depends on
        // the locale.
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Two digits must follow: "%41" passes with 2 < 3, "%4" does not.
        if (i + 2 >= text.size()) return std::nullopt;
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // Comparing the end pointer demands both digits; "%4g" stops after one and is refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
        decoded += static_cast<char>(byte);
        i += 2;
    }
    return decoded;
}

std::string XorBytes(std::string_view bytes, std::uint8_t key) {
    std::string result(bytes);
    for (char& byte : result) {
        byte = static_cast<char>(byte ^ key);
    }
    return result;
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_md5());
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Writable(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no source of randomness");
    return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflow sets the error; trailing text, as in "12a", leaves the end short of the text's.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pieces are views into the caller's text and must not outlive it. "a,,b" gives "a", "" and
// "b", and "a," gives "a" and "".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace vantorra::protocol
