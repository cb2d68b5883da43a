/*
 * Makes TLS material for tests with OpenSSL: a short-lived self-signed certificate with its key,
 * and the opening bytes of a client's handshake, produced without a network.
 */
#include "support/certificate.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace vantorra {

void WriteCertificate(const std::string& certificateFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    // Valid for 3600 seconds from now, so the files must be written anew for each run.
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer and subject are the same, which makes it self-signed. The signature covers all
    // fields, so they must be set before X509_sign.
    X509_set_issuer_name(certificate, name);
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    X509_add_ext(certificate, names, -1);
    X509_EXTENSION_free(names);
    X509_sign(certificate, key, EVP_sha256());
    FILE* file = std::fopen(certificateFile.c_str(), "w");
    PEM_write_X509(file, certificate);
    std::fclose(file);
    file = std::fopen(keyFile.c_str(), "w");
    // Without a cipher the key is written unencrypted, so no password is needed to load it.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

std::string ClientHello(SSL_CTX* context) {
    SSL* tls = SSL_new(context);
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    // The connection now owns both buffers, and SSL_free releases them.
    SSL_set_bio(tls, in, out);
    SSL_set_connect_state(tls);
    // This cannot finish, as no server answers. It stops after writing its hello to `out`.
    SSL_do_handshake(tls);
    std::array<char, 4096> hello{};
    const int bytes = BIO_read(out, hello.data(), hello.size());
    SSL_free(tls);
    if (bytes <= 0) throw std::runtime_error("no ClientHello");
    return {hello.data(), static_cast<std::size_t>(bytes)};
}

}  // namespace vantorra
